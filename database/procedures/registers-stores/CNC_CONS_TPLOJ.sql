PROCEDURE CNC_CONS_TPLOJ (@Codigo INTEGER, @Nome VARCHAR(20))
AS
-- The store types: every one, or the one with the internal code, or the one with the name.
SELECT TpLoj_Codigo_Interno_Tp_Loja, TpLoj_Tipo_Loja, TpLoj_Descricao_Tipo_Loja, Data_Hora_Altr
  FROM CNC_TIPO_LOJA
 WHERE (@Codigo IS NULL OR TpLoj_Codigo_Interno_Tp_Loja = @Codigo)
   AND (@Nome IS NULL OR TpLoj_Tipo_Loja = @Nome)
 ORDER BY TpLoj_Tipo_Loja;
