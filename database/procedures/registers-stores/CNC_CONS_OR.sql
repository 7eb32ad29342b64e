PROCEDURE CNC_CONS_OR (@Or_Codigo VARCHAR(2), @Or_Nome VARCHAR(20))
AS
-- The file origins: every one, the one of the code or the one of the name.
SELECT Or_Codigo, Or_Nome, Or_Sequencial, Or_Path_Entrada, Or_Path_Saida, Or_Segunda, Or_Terca, Or_Quarta,
       Or_Quinta, Or_Sexta, Or_Sabado, Or_Domingo, Or_Loja, Or_Nome_Executavel, Or_Path_Executavel
  FROM CNC_ORIGEM_ARQUIVO
 WHERE (@Or_Codigo IS NULL OR Or_Codigo = @Or_Codigo)
   AND (@Or_Nome IS NULL OR Or_Nome = @Or_Nome)
 ORDER BY Or_Codigo;
