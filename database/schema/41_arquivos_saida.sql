-- Output-file definitions: one row per export, with the exporter that writes it. The main
-- menu offers the output interfaces only while at least one definition exists.
CREATE TABLE CNC_ARQUIVOS_SAIDA (
    ArqS_Nome_Exportacao    VARCHAR(25) NOT NULL PRIMARY KEY,
    ArqS_Descricao          VARCHAR(50) NOT NULL,
    ArqS_Nome_Executavel    VARCHAR(20),
    ArqS_Num_Exportador     INTEGER,
    ArqS_Ultimo_Sequencial  INTEGER NOT NULL DEFAULT 0,
    ArqS_Path_Saida         VARCHAR(80),
    ArqS_F_Proc_Local       INTEGER NOT NULL DEFAULT 0,
    ArqS_Path_Executavel    VARCHAR(80),
    ArqS_Nome_Arquivo       VARCHAR(80),
    Usuario_Altr            VARCHAR(20),
    Data_Hora_Altr          DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
