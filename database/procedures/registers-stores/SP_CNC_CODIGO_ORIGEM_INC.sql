PROCEDURE SP_CNC_CODIGO_ORIGEM_INC (@Adm_Codigo_Admin VARCHAR(2), @Loj_Numero_Loja INTEGER, @Posicao INTEGER,
    @Codigo_Origem VARCHAR(15), @Usuario VARCHAR(20))
AS
-- One origin code of administrator and store at its place in the pair's list. An inclusion
-- writes every row of the list at its place, blank rows included, and the processors read
-- the codes by those places; the register writes a pair's codes in one transaction.
INSERT INTO CNC_ADMIN_LOJA_ORIGEM (Adm_Codigo_Admin, Loj_Numero_Loja, AdmLj_Posicao, AdmLj_Codigo_Origem, Usuario_Altr)
VALUES (@Adm_Codigo_Admin, @Loj_Numero_Loja, @Posicao, @Codigo_Origem, @Usuario);
