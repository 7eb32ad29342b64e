PROCEDURE BENCH_CONS_ITEM (@Id INTEGER)
AS
SELECT Item_Id, Item_Codigo, Item_Nome, Loj_Codigo, Item_Data, Item_Valor, Item_Taxa, Item_Status, Item_Obs, Item_Qtde
  FROM BENCH_ITEM WHERE Item_Id = @Id;
