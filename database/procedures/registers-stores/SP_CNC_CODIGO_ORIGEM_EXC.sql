PROCEDURE SP_CNC_CODIGO_ORIGEM_EXC (@Adm_Codigo_Admin VARCHAR(2), @Loj_Numero_Loja INTEGER)
AS
-- Removes every origin code of administrator and store.
DELETE FROM CNC_ADMIN_LOJA_ORIGEM WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin AND Loj_Numero_Loja = @Loj_Numero_Loja;
