PROCEDURE SP_REPLICA_DCONT_LOJA (@Loja_Origem INTEGER, @Loja_Destino INTEGER, @Usuario VARCHAR(20) = NULL, @Adms LIST = NULL)
AS
-- Replaces the accounting data of the destination store by a copy of the origin's, fee
-- rows included. Given a list of administrators (those a restricted login may see, which
-- the client reads where the links lie), only their records are deleted and copied; the
-- copies name the login given as their author. An origin with nothing to copy is refused
-- before anything is deleted.
SELECT RAISE_ERROR('A Loja Origem não foi informada.') WHERE @Loja_Origem IS NULL;
SELECT RAISE_ERROR('A Loja Destino não foi informada.') WHERE @Loja_Destino IS NULL;
SELECT RAISE_ERROR('A Loja Destino não pode ser igual a Loja Origem.') WHERE @Loja_Origem = @Loja_Destino;
SELECT RAISE_ERROR('Loja ' || @Loja_Destino || ' não cadastrada.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_LOJA WHERE Loj_Numero_Loja = @Loja_Destino);
CREATE TEMP TABLE #Adms (Adm VARCHAR(2) PRIMARY KEY);
INSERT INTO #Adms SELECT Adm_Codigo_Admin FROM CNC_Administradora WHERE in_list(Adm_Codigo_Admin, @Adms) = 1;
SELECT RAISE_ERROR('Não existem Dados Contábeis para a Loja de Origem selecionada.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_Dados_Contabeis
                   WHERE Loj_Numero_Loja = @Loja_Origem AND Adm_Codigo_Admin IN (SELECT Adm FROM #Adms));
DELETE FROM CNC_Dados_Contabeis
 WHERE Loj_Numero_Loja = @Loja_Destino AND Adm_Codigo_Admin IN (SELECT Adm FROM #Adms);
INSERT INTO CNC_Dados_Contabeis (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial, DCont_Data_Final,
       DCont_Tarifa, DCont_Desconto, DCont_Advaloren, DCont_Juros_Atraso_Adm, DCont_F_Data_Rec,
       DCont_F_Data_Rec_Parc_Juros, DCont_F_Data_Rec_Parc_Sem_Juros, DCont_Data_Recebimento, DCont_DRec_Parc_Juros,
       DCont_DRec_Parc_Sem_Juros, DCont_Proximo_Dia, DCont_PDia_Parc_Juros, DCont_PDia_Parc_Sem_Juros,
       DCont_Data_Recebimento2, DCont_DRec_Parc_Juros2, DCont_DRec_Parc_Sem_Juros2, DCont_Conta_Receita,
       DCont_Conta_Despesa, Usuario_Altr, Data_Hora_Altr)
SELECT d.Prod_Codigo, d.Adm_Codigo_Admin, @Loja_Destino, d.DCont_Data_Inicial, d.DCont_Data_Final,
       d.DCont_Tarifa, d.DCont_Desconto, d.DCont_Advaloren, d.DCont_Juros_Atraso_Adm, d.DCont_F_Data_Rec,
       d.DCont_F_Data_Rec_Parc_Juros, d.DCont_F_Data_Rec_Parc_Sem_Juros, d.DCont_Data_Recebimento, d.DCont_DRec_Parc_Juros,
       d.DCont_DRec_Parc_Sem_Juros, d.DCont_Proximo_Dia, d.DCont_PDia_Parc_Juros, d.DCont_PDia_Parc_Sem_Juros,
       d.DCont_Data_Recebimento2, d.DCont_DRec_Parc_Juros2, d.DCont_DRec_Parc_Sem_Juros2, d.DCont_Conta_Receita,
       d.DCont_Conta_Despesa, IFNULL(@Usuario, d.Usuario_Altr), now_text()
  FROM CNC_Dados_Contabeis d
 WHERE d.Loj_Numero_Loja = @Loja_Origem AND d.Adm_Codigo_Admin IN (SELECT Adm FROM #Adms);
INSERT INTO CNC_Dados_Contabeis_Parc (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial,
       DCont_Data_Final, DCParc_Parcelas, DCParc_Tarifa, DCParc_Desconto, DCParc_Advaloren, DCParc_Advaloren2,
       DCParc_Advaloren_ComJuros)
SELECT p.Prod_Codigo, p.Adm_Codigo_Admin, @Loja_Destino, p.DCont_Data_Inicial, p.DCont_Data_Final, p.DCParc_Parcelas,
       p.DCParc_Tarifa, p.DCParc_Desconto, p.DCParc_Advaloren, p.DCParc_Advaloren2, p.DCParc_Advaloren_ComJuros
  FROM CNC_Dados_Contabeis_Parc p
 WHERE p.Loj_Numero_Loja = @Loja_Origem AND p.Adm_Codigo_Admin IN (SELECT Adm FROM #Adms);
