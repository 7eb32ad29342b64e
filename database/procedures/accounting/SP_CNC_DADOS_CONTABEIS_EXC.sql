PROCEDURE SP_CNC_DADOS_CONTABEIS_EXC (@Prod_Codigo VARCHAR(2), @Adm_Codigo_Admin VARCHAR(2), @Loj_Numero_Loja INTEGER,
    @Data_Inicial DATE, @Data_Final DATE, @Hierarquia INTEGER = NULL)
AS
-- Deletes the accounting data record of the key with its fee rows; refused when it is gone. With @Hierarquia = 1 it
-- keeps that record and deletes instead the records of the same product, administrator and
-- validity of every store below the store, which a copy of the record then replaces.
IF IFNULL(@Hierarquia, 0) = 1
BEGIN
    DELETE FROM CNC_Dados_Contabeis
     WHERE Prod_Codigo = @Prod_Codigo AND Adm_Codigo_Admin = @Adm_Codigo_Admin
       AND DCont_Data_Inicial = @Data_Inicial AND DCont_Data_Final = @Data_Final
       AND Loj_Numero_Loja IN (WITH RECURSIVE abaixo (n) AS (
                                   SELECT Loj_Numero_Loja FROM CNC_LOJA WHERE Loj_Numero_Loja_Sup = @Loj_Numero_Loja
                                   UNION
                                   SELECT l.Loj_Numero_Loja FROM CNC_LOJA l JOIN abaixo a ON l.Loj_Numero_Loja_Sup = a.n)
                               SELECT n FROM abaixo WHERE n <> @Loj_Numero_Loja);
    RETURN;
END
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_Dados_Contabeis
                   WHERE Prod_Codigo = @Prod_Codigo AND Adm_Codigo_Admin = @Adm_Codigo_Admin
                     AND Loj_Numero_Loja = @Loj_Numero_Loja AND DCont_Data_Inicial = @Data_Inicial
                     AND DCont_Data_Final = @Data_Final);
DELETE FROM CNC_Dados_Contabeis
 WHERE Prod_Codigo = @Prod_Codigo AND Adm_Codigo_Admin = @Adm_Codigo_Admin AND Loj_Numero_Loja = @Loj_Numero_Loja
   AND DCont_Data_Inicial = @Data_Inicial AND DCont_Data_Final = @Data_Final;
