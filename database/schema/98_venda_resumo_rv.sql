-- The summaries' sales indexed by summary number first: the administrators number their
-- summaries as the days go by, so the sales of a day's summaries are written into one end of
-- the index instead of all over it (a writer of a million sales in one transaction read back
-- a page of it for nearly every sale). The receivables look a summary's sales up by its
-- number, store and administrator all at once, so the order of those is theirs to choose.
DROP INDEX IX_CNC_VENDA_RESUMO_RV;
CREATE INDEX IX_CNC_VENDA_RESUMO_RV ON CNC_VENDA_RESUMO (CDet_Numero_RV, Adm_Codigo_Admin, Loj_Numero_Loja, CDet_Data_RV);
