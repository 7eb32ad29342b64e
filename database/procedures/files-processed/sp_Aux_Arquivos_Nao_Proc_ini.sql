PROCEDURE sp_Aux_Arquivos_Nao_Proc_ini (@Usuario VARCHAR(20))
AS
-- Opens one print of the missing-files report: drops the rows of the user's own earlier
-- prints only (rows that belong to no print were written by someone else and stay) and
-- gives the new print's id, Imp_Id, under which sp_Aux_Arquivos_Nao_Proc_inc writes its rows.
DELETE FROM CNC_AUX_ARQUIVOS_NAO_PROC
 WHERE Aux_Impressao IN (SELECT Imp_Id FROM CNC_AUX_IMPRESSAO_NAO_PROC WHERE Usuario_Incl = @Usuario);
DELETE FROM CNC_AUX_IMPRESSAO_NAO_PROC WHERE Usuario_Incl = @Usuario;
INSERT INTO CNC_AUX_IMPRESSAO_NAO_PROC (Usuario_Incl, Data_Hora_Incl) VALUES (@Usuario, now_text());
SELECT last_insert_rowid() AS Imp_Id;
