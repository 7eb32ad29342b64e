PROCEDURE CNC_CONS_DCONT_POR_USUARIO (@Adm_Codigo_Admin VARCHAR(2), @Loj_Numero_Loja INTEGER, @Prod_Codigo VARCHAR(2), @Usuario VARCHAR(20))
AS
-- The accounting data records the login may see: those of the administrators linked to
-- it (compared without regard to case), filtered as CNC_CONS_DCONT filters.
SELECT d.*, d.DCont_Data_Final AS Data_Final, p.Prod_Nome_Produto, a.Adm_Nome_Administradora, l.Loj_Nome_Loja
  FROM CNC_Dados_Contabeis d
  JOIN CNC_PRODUTO p ON p.Prod_Codigo = d.Prod_Codigo
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = d.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = d.Loj_Numero_Loja
 WHERE d.Adm_Codigo_Admin IN (SELECT ua.Adm_Codigo_Admin FROM CNC_Usuario_Admin ua
                               WHERE UPPER(ua.usu_nome_usuario) = UPPER(@Usuario))
   AND (@Adm_Codigo_Admin IS NULL OR d.Adm_Codigo_Admin = @Adm_Codigo_Admin)
   AND (@Loj_Numero_Loja IS NULL OR d.Loj_Numero_Loja = @Loj_Numero_Loja)
   AND (@Prod_Codigo IS NULL OR d.Prod_Codigo = @Prod_Codigo)
 ORDER BY p.Prod_Nome_Produto, a.Adm_Nome_Administradora, d.Loj_Numero_Loja, d.DCont_Data_Inicial;
