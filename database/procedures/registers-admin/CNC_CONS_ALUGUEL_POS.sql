PROCEDURE CNC_CONS_ALUGUEL_POS (@Adm_Codigo_Admin VARCHAR(2), @Loj_Numero_Loja INTEGER, @APOS_Numero_Contrato VARCHAR(20))
AS
-- POS rentals: every one when nothing is given, else the rental of the administrator, store
-- and contract (a contract not given is the contract without a number).
SELECT r.Adm_Codigo_Admin, a.Adm_Nome_Administradora, r.Loj_Numero_Loja, l.Loj_Nome_Loja, r.APOS_Numero_Contrato,
       r.APOS_Quantidade_POS, r.APOS_Valor_Unitario, r.Usuario_Altr, r.Data_Hora_Altr
  FROM CNC_ALUGUEL_POS r
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = r.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = r.Loj_Numero_Loja
 WHERE (@Adm_Codigo_Admin IS NULL AND @Loj_Numero_Loja IS NULL AND @APOS_Numero_Contrato IS NULL)
    OR (r.Adm_Codigo_Admin = @Adm_Codigo_Admin AND r.Loj_Numero_Loja = @Loj_Numero_Loja
        AND r.APOS_Numero_Contrato = COALESCE(@APOS_Numero_Contrato, ''))
 ORDER BY a.Adm_Nome_Administradora, l.Loj_Nome_Loja, r.APOS_Numero_Contrato;
