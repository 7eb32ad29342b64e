-- The rows of the missing-files report belong to one print: each print takes an id of its
-- own, writes its rows under it and the report selects them by it, so that two users
-- printing at once, or a print after an earlier one, never see each other's rows.
CREATE TABLE CNC_AUX_IMPRESSAO_NAO_PROC (
    Imp_Id                      INTEGER NOT NULL PRIMARY KEY,
    Usuario_Incl                VARCHAR(20),
    Data_Hora_Incl              DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
ALTER TABLE CNC_AUX_ARQUIVOS_NAO_PROC ADD COLUMN Aux_Impressao INTEGER;
CREATE INDEX IX_CNC_AUX_ARQUIVOS_NAO_PROC_IMPRESSAO ON CNC_AUX_ARQUIVOS_NAO_PROC (Aux_Impressao);
