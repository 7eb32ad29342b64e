PROCEDURE CNC_CONS_MOD (@Mod_Codigo CHAR(2))
AS
-- Payment modalities: every one, or the one of a code.
SELECT Mod_Codigo, Mod_Descricao
  FROM CNC_MODALIDADE
 WHERE @Mod_Codigo IS NULL OR Mod_Codigo = @Mod_Codigo
 ORDER BY Mod_Codigo;
