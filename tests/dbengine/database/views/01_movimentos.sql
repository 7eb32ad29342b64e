-- The movements as an inquiry view shows them: a date column of a union whose second part
-- computes it (the day of a zero movement), and computed texts (a review status of one
-- blank or "a", a "n/3" parcel text, a "*" mark).
CREATE VIEW VW_MOVIMENTO AS
SELECT m.Mov_Id, m.Mov_Data AS Mov_Dia, l.Loj_Nome,
       CASE WHEN m.Mov_Obs IS NULL THEN ' ' ELSE 'a' END AS Mov_Revisao,
       (m.Mov_Id - 9) || '/3' AS Mov_Parcela,
       CASE WHEN m.Mov_Valor > 0 THEN '*' END AS Mov_Origem
  FROM MOVIMENTO m
  JOIN LOJA l ON l.Loj_Codigo = m.Loj_Codigo
UNION ALL
SELECT m.Mov_Id, date(m.Mov_Data) || ' 00:00:00', l.Loj_Nome, ' ', NULL, NULL
  FROM MOVIMENTO m
  JOIN LOJA l ON l.Loj_Codigo = m.Loj_Codigo
 WHERE m.Mov_Valor = 0;
