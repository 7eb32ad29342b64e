-- Each group of a summary's parcels names the administrator's forecast of that summary
-- (CNC_PREVISAO_RECEBIMENTO: administrator, RO number, RO date, payment day and store), or
-- Null while there is none, so that the store's receivables reach the forecast by its key
-- instead of by the five columns of its summary. Triggers keep it: a new group looks its
-- forecast up, and a forecast that comes, goes or changes its key or id sets or clears it on
-- the groups of its summary.
ALTER TABLE CNC_RESUMO_PARCELAS ADD COLUMN PRec_Id INTEGER;

UPDATE CNC_RESUMO_PARCELAS
   SET PRec_Id = (SELECT pr.PRec_Id
                    FROM CNC_PREVISAO_RECEBIMENTO pr
                   WHERE pr.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
                     AND pr.PRec_Numero_RO = CNC_RESUMO_PARCELAS.CDet_Numero_RV
                     AND pr.PRec_Data_RO = CNC_RESUMO_PARCELAS.RPar_Data_RV
                     AND pr.PRec_Data_Pag = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
                     AND pr.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja);

CREATE TRIGGER TR_CNC_RESUMO_PARCELAS_PREVISAO_I AFTER INSERT ON CNC_RESUMO_PARCELAS
BEGIN
    UPDATE CNC_RESUMO_PARCELAS
       SET PRec_Id = (SELECT pr.PRec_Id
                        FROM CNC_PREVISAO_RECEBIMENTO pr
                       WHERE pr.Adm_Codigo_Admin = NEW.Adm_Codigo_Admin
                         AND pr.PRec_Numero_RO = NEW.CDet_Numero_RV
                         AND pr.PRec_Data_RO = NEW.RPar_Data_RV
                         AND pr.PRec_Data_Pag = NEW.RPar_Data_Pag_RV
                         AND pr.Loj_Numero_Loja = NEW.Loj_Numero_Loja)
     WHERE Loj_Numero_Loja = NEW.Loj_Numero_Loja
       AND RPar_Data_Pag_RV = NEW.RPar_Data_Pag_RV
       AND RPar_Data_RV = NEW.RPar_Data_RV
       AND Adm_Codigo_Admin = NEW.Adm_Codigo_Admin
       AND CDet_Numero_RV = NEW.CDet_Numero_RV
       AND RPar_Data_Transacao = NEW.RPar_Data_Transacao
       AND RPar_Data_Pagamento = NEW.RPar_Data_Pagamento
       AND RPar_Numero_Parcela = NEW.RPar_Numero_Parcela
       AND RPar_Numero_Parcelas = NEW.RPar_Numero_Parcelas
       AND Prod_Codigo = NEW.Prod_Codigo;
END;

CREATE TRIGGER TR_CNC_PREVISAO_RECEBIMENTO_RESUMO_I AFTER INSERT ON CNC_PREVISAO_RECEBIMENTO
BEGIN
    UPDATE CNC_RESUMO_PARCELAS
       SET PRec_Id = NEW.PRec_Id
     WHERE Loj_Numero_Loja = NEW.Loj_Numero_Loja
       AND RPar_Data_Pag_RV = NEW.PRec_Data_Pag
       AND RPar_Data_RV = NEW.PRec_Data_RO
       AND Adm_Codigo_Admin = NEW.Adm_Codigo_Admin
       AND CDet_Numero_RV = NEW.PRec_Numero_RO;
END;

CREATE TRIGGER TR_CNC_PREVISAO_RECEBIMENTO_RESUMO_D AFTER DELETE ON CNC_PREVISAO_RECEBIMENTO
BEGIN
    UPDATE CNC_RESUMO_PARCELAS
       SET PRec_Id = NULL
     WHERE PRec_Id = OLD.PRec_Id
       AND Loj_Numero_Loja = OLD.Loj_Numero_Loja
       AND RPar_Data_Pag_RV = OLD.PRec_Data_Pag
       AND RPar_Data_RV = OLD.PRec_Data_RO
       AND Adm_Codigo_Admin = OLD.Adm_Codigo_Admin
       AND CDet_Numero_RV = OLD.PRec_Numero_RO;
END;

CREATE TRIGGER TR_CNC_PREVISAO_RECEBIMENTO_RESUMO_U AFTER UPDATE OF PRec_Id, Adm_Codigo_Admin, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag, Loj_Numero_Loja ON CNC_PREVISAO_RECEBIMENTO
BEGIN
    UPDATE CNC_RESUMO_PARCELAS
       SET PRec_Id = NULL
     WHERE PRec_Id = OLD.PRec_Id
       AND Loj_Numero_Loja = OLD.Loj_Numero_Loja
       AND RPar_Data_Pag_RV = OLD.PRec_Data_Pag
       AND RPar_Data_RV = OLD.PRec_Data_RO
       AND Adm_Codigo_Admin = OLD.Adm_Codigo_Admin
       AND CDet_Numero_RV = OLD.PRec_Numero_RO;
    UPDATE CNC_RESUMO_PARCELAS
       SET PRec_Id = NEW.PRec_Id
     WHERE Loj_Numero_Loja = NEW.Loj_Numero_Loja
       AND RPar_Data_Pag_RV = NEW.PRec_Data_Pag
       AND RPar_Data_RV = NEW.PRec_Data_RO
       AND Adm_Codigo_Admin = NEW.Adm_Codigo_Admin
       AND CDet_Numero_RV = NEW.PRec_Numero_RO;
END;
