PROCEDURE CNC_CONS_LOJA_IN (@Lista LIST = NULL)
AS
-- The stores of an IN(...) list of store numbers (every store without a list), by number.
SELECT l.Loj_Numero_Loja, l.Loj_Nome_Loja, l.Loj_Numero_Loja_Sup, l.Loj_Ind_Ativa
  FROM CNC_LOJA l
 WHERE in_list(l.Loj_Numero_Loja, @Lista) = 1
 ORDER BY l.Loj_Numero_Loja;
