PROCEDURE CNC_CONS_MOV_PERIODO (@Inicio DATE, @Fim DATETIME)
AS
SELECT Mov_Id, Loj_Codigo, Mov_Data, Mov_Valor, Mov_Taxa, Mov_Obs, Mov_Arquivo
  FROM MOVIMENTO WHERE Mov_Data BETWEEN @Inicio AND @Fim ORDER BY Mov_Id;
