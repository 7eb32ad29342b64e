PROCEDURE CNC_CONS_LOJA_TIPOS (@Tipos LIST = NULL)
AS
-- The stores whose type the list admits: IN(...), NOT IN (...) or no list at all.
SELECT Loj_Nome FROM LOJA WHERE in_list(Loj_Tipo, @Tipos) = 1 ORDER BY Loj_Codigo;
