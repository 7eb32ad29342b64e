-- A database as the program made it before its migrations were recorded (commit eb461fc:
-- schema files 00 to 41, text columns without the servers' collation), holding a user's
-- rows: a profile and its grant, a user with its password history and administrator link,
-- stores, an output file, a changed configuration value. The login is set by the test.
PRAGMA foreign_keys=OFF;
BEGIN TRANSACTION;
CREATE TABLE ENG_LOGINS (
    LOGIN         TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    PASSWORD_HASH TEXT NOT NULL
);
CREATE TABLE ENG_PROCEDURES (
    NAME        TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    SOURCE_FILE TEXT NOT NULL,
    DEFINITION  TEXT NOT NULL
);
INSERT INTO ENG_PROCEDURES VALUES('CNC_CONS_CONFIG','shell/CNC_CONS_CONFIG.sql',replace('PROCEDURE CNC_CONS_CONFIG (@Tipo_Config INTEGER, @Configuracao VARCHAR(25))\nAS\nSELECT Tipo_Config, Configuracao, Valor_Config, Data_Hora_Altr\n  FROM CNC_CONFIG\n WHERE (@Tipo_Config IS NULL OR Tipo_Config = @Tipo_Config)\n   AND (@Configuracao IS NULL OR Configuracao = @Configuracao)\n ORDER BY Tipo_Config;\n','\n',char(10)));
CREATE TABLE ENG_SETTINGS (
    NAME  TEXT NOT NULL PRIMARY KEY,
    VALUE TEXT
);
INSERT INTO ENG_SETTINGS VALUES('NLS_LANGUAGE','BRAZILIAN PORTUGUESE');
INSERT INTO ENG_SETTINGS VALUES('NLS_TERRITORY','BRAZIL');
INSERT INTO ENG_SETTINGS VALUES('NLS_DATE_FORMAT','DD/MM/YYYY');
INSERT INTO ENG_SETTINGS VALUES('NLS_NUMERIC_CHARACTERS',',.');
INSERT INTO ENG_SETTINGS VALUES('NLS_NCHAR_CHARACTERSET','AL16UTF16');
INSERT INTO ENG_SETTINGS VALUES('NLS_CHARACTERSET','AL32UTF8');
CREATE TABLE FJX_TEMPLATES (
    ALIAS       VARCHAR(60)   NOT NULL,
    BANCO       VARCHAR(10)   NOT NULL,
    VERSAO      VARCHAR(10)   NOT NULL DEFAULT '0.00',
    NOME_FISICO VARCHAR(4000),
    PRIMARY KEY (ALIAS, BANCO, VERSAO)
);
CREATE TABLE FJX_MENU (
    Codigo              INTEGER NOT NULL PRIMARY KEY,
    Descricao           VARCHAR(60) NOT NULL,
    Usuario_Altr        VARCHAR(20),
    Data_Hora_Altr      DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
CREATE TABLE FJX_OPCAO_MENU (
    Codigo_Opcao_Menu       INTEGER NOT NULL PRIMARY KEY,
    Opcao_Menu_Pai          INTEGER REFERENCES FJX_OPCAO_MENU (Codigo_Opcao_Menu),
    Explicacao_Menu         VARCHAR(200),
    Descricao_Acesso        VARCHAR(200),
    Ind_Habilitado          CHAR(1) NOT NULL DEFAULT 'S',
    Ind_Modulo_Q9V          CHAR(1),
    Separador               CHAR(1),
    Sequencial_Opcao_Menu   INTEGER,
    Tecla_Atalho            INTEGER,
    Tecla_Modificador       INTEGER,
    Programa                VARCHAR(100),
    Ind_Abrir_Nova_Janela   CHAR(1),
    Largura_Janela          INTEGER,
    Altura_Janela           INTEGER,
    Tooltip                 VARCHAR(200),
    Manutencao_Cadastro     VARCHAR(100),
    Ind_Tipo_Cadastro       CHAR(1),
    Numero_Versao           NUMERIC(10,2) NOT NULL DEFAULT 1,
    Data_Inicio_Validade    DATETIME,
    Usuario_Altr            VARCHAR(20),
    Data_Hora_Altr          DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
INSERT INTO FJX_OPCAO_MENU VALUES(1000,NULL,'&Sistema','Sistema','S',NULL,NULL,1,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,1,'2004-01-01 00:00:00','SISTEMA','2026-12-13 18:41:48');
INSERT INTO FJX_OPCAO_MENU VALUES(1100,1000,'&Alterar Senha','Alterar Senha','S',NULL,NULL,1,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,1,'2004-01-01 00:00:00','SISTEMA','2026-12-13 18:41:48');
CREATE TABLE FJX_PERFIL (
    Codigo_Perfil           INTEGER NOT NULL PRIMARY KEY,
    Descricao               VARCHAR(40) NOT NULL,
    Codigo_Perfil_Superior  INTEGER REFERENCES FJX_PERFIL (Codigo_Perfil),
    Numero_Versao           NUMERIC(10,2) NOT NULL DEFAULT 1,
    Data_Inicio_Validade    DATETIME,
    Usuario_Altr            VARCHAR(20),
    Data_Hora_Altr          DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
INSERT INTO FJX_PERFIL VALUES(7,'Conciliação',NULL,1,NULL,'Raizu','2026-12-13 18:41:59');
CREATE TABLE FJX_OPCAO_MENU_PERFIL (
    Codigo_Opcao_Menu       INTEGER NOT NULL REFERENCES FJX_OPCAO_MENU (Codigo_Opcao_Menu),
    Codigo_Perfil           INTEGER NOT NULL REFERENCES FJX_PERFIL (Codigo_Perfil),
    Cod_Sistema             VARCHAR(50) NOT NULL,
    Ind_Habilitado          CHAR(1) NOT NULL DEFAULT 'S',
    Numero_Versao           NUMERIC(10,2) NOT NULL DEFAULT 1,
    Data_Inicio_Validade    DATETIME,
    Usuario_Altr            VARCHAR(20),
    Data_Hora_Altr          DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')),
    PRIMARY KEY (Codigo_Opcao_Menu, Codigo_Perfil, Cod_Sistema)
);
INSERT INTO FJX_OPCAO_MENU_PERFIL VALUES(1100,7,'QUOVEN_SQL','S',1,NULL,'Raizu','2026-12-13 18:41:59');
CREATE TABLE CNC_USUARIO (
    Usu_Nome_Usuario                VARCHAR(20) NOT NULL PRIMARY KEY COLLATE NOCASE,
    Usu_Codigo_Usuario              INTEGER UNIQUE,
    Usu_Digito_Verificador          INTEGER,
    Usu_Nome_Completo               VARCHAR(50),
    Usu_Cargo                       VARCHAR(30),
    Usu_Setor                       VARCHAR(30),
    Usu_Telefone                    VARCHAR(20),
    Usu_Ramal                       VARCHAR(10),
    Usu_Centro_Custo                VARCHAR(30),
    Perf_Codigo_Interno_Perfil      INTEGER REFERENCES FJX_PERFIL (Codigo_Perfil),
    Usu_Habilitado                  CHAR(1) NOT NULL DEFAULT 'S',
    Usu_Senha                       VARCHAR(200),
    Usu_Senha_Numerica              VARCHAR(200),
    Usu_Qtd_Acesso_Neg              INTEGER NOT NULL DEFAULT 0,
    Usu_Data_Acesso                 DATETIME,
    Usu_Data_Ativacao               DATETIME,
    Usu_Tipo_Usuario                VARCHAR(10),
    Usu_Localidade                  VARCHAR(10),
    Usu_Lingua                      VARCHAR(10),
    Usu_Padrao_Hora                 VARCHAR(20),
    Usu_Padrao_Data                 VARCHAR(20),
    Usu_Padrao_Numero               VARCHAR(20),
    Usu_Separador_Decimal           VARCHAR(5),
    Usu_Separador_Grupo             VARCHAR(5),
    Usu_Padrao_Intervalo            VARCHAR(20),
    Usu_Numero_Loja                 INTEGER,
    Usu_Tipo_Calculo                VARCHAR(10),
    Usu_Data_Final_Validade_Senha   DATETIME,
    Usu_Data_Cadastramento          DATETIME,
    Usu_Data_Final_Validade         DATETIME,
    Numero_Versao                   NUMERIC(10,2) NOT NULL DEFAULT 1,
    Data_Inicio_Validade            DATETIME,
    Usuario_Altr                    VARCHAR(20),
    Data_Hora_Altr                  DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
INSERT INTO CNC_USUARIO VALUES('Ana',1,NULL,'Ana Araújo',NULL,NULL,NULL,NULL,NULL,7,'S','$argon2id$hash-antigo',NULL,0,'2024-03-01 09:15:00',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,1,NULL,'Raizu','2024-03-01 09:00:00');
CREATE TABLE CNC_USUARIO_SENHAS (
    Sequencia           INTEGER PRIMARY KEY AUTOINCREMENT,
    Usu_Nome_Usuario    VARCHAR(20) NOT NULL COLLATE NOCASE
                        REFERENCES CNC_USUARIO (Usu_Nome_Usuario) ON DELETE CASCADE,
    Usu_Senha           VARCHAR(200) NOT NULL,
    Data_Hora_Inclusao  DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
INSERT INTO CNC_USUARIO_SENHAS VALUES(1,'Ana','$argon2id$hash-anterior','2024-02-01 10:00:00');
CREATE TABLE CNC_CONFIG (
    Tipo_Config         INTEGER NOT NULL PRIMARY KEY,
    Configuracao        VARCHAR(25) NOT NULL COLLATE NOCASE,
    Valor_Config        VARCHAR(1000),
    Usuario_Altr        VARCHAR(20),
    Data_Hora_Altr      DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
INSERT INTO CNC_CONFIG VALUES(12,'Tolerancia Lote','0.00','SISTEMA','2026-12-13 18:41:48');
INSERT INTO CNC_CONFIG VALUES(13,'Conciliacao por Lote','S','SISTEMA','2026-12-13 18:41:48');
INSERT INTO CNC_CONFIG VALUES(14,'Valida Exportado','N','SISTEMA','2026-12-13 18:41:48');
INSERT INTO CNC_CONFIG VALUES(15,'Validade Senha','60','SISTEMA','2026-12-13 18:41:48');
INSERT INTO CNC_CONFIG VALUES(16,'Tentativas de Login','5','SISTEMA','2026-12-13 18:41:48');
INSERT INTO CNC_CONFIG VALUES(17,'Historico de Senhas','1','SISTEMA','2026-12-13 18:41:48');
INSERT INTO CNC_CONFIG VALUES(18,'Dias sem Acesso','360','SISTEMA','2026-12-13 18:41:48');
INSERT INTO CNC_CONFIG VALUES(19,'Aviso de Senha','30','SISTEMA','2026-12-13 18:41:48');
INSERT INTO CNC_CONFIG VALUES(99999,'Versao da Base','1.0.0','SISTEMA','2026-12-13 18:41:48');
CREATE TABLE CNC_Administradora (
    Adm_Codigo_Admin            VARCHAR(2) NOT NULL PRIMARY KEY,
    Adm_Nome_Administradora     VARCHAR(40) NOT NULL COLLATE NOCASE,
    Usuario_Altr                VARCHAR(20),
    Data_Hora_Altr              DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
INSERT INTO CNC_Administradora VALUES('01','Administradora Açaí','Raizu','2026-12-13 18:41:59');
CREATE TABLE CNC_LOJA (
    Loj_Numero_Loja         INTEGER NOT NULL PRIMARY KEY,
    Loj_Nome_Loja           VARCHAR(20) NOT NULL UNIQUE COLLATE NOCASE,
    Loj_Descricao_Loja      VARCHAR(30),
    Loj_Numero_Loja_Sup     INTEGER REFERENCES CNC_LOJA (Loj_Numero_Loja),
    Loj_Ind_Ativa           CHAR(1) NOT NULL DEFAULT 'S',
    Usuario_Altr            VARCHAR(20),
    Data_Hora_Altr          DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
INSERT INTO CNC_LOJA VALUES(10,'Matriz','Loja matriz',NULL,'S',NULL,'2026-12-13 18:41:59');
INSERT INTO CNC_LOJA VALUES(11,'Filial Sul',NULL,10,'S',NULL,'2026-12-13 18:41:59');
CREATE TABLE CNC_Usuario_Admin (
    usu_nome_usuario    VARCHAR(20) NOT NULL COLLATE NOCASE,
    Adm_Codigo_Admin    VARCHAR(2) NOT NULL,
    PRIMARY KEY (usu_nome_usuario, Adm_Codigo_Admin)
);
INSERT INTO CNC_Usuario_Admin VALUES('ana','01');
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
    Data_Hora_Altr          TEXT NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
INSERT INTO CNC_ARQUIVOS_SAIDA VALUES('EXP_VENDAS','Vendas do dia',NULL,NULL,42,NULL,0,NULL,NULL,NULL,'2024-01-15 08:00:00');
DELETE FROM sqlite_sequence;
CREATE VIEW NLS_DATABASE_PARAMETERS AS
    SELECT NAME AS PARAMETER, VALUE FROM ENG_SETTINGS WHERE NAME LIKE 'NLS\_%' ESCAPE '\';
CREATE INDEX IX_FJX_OPCAO_MENU_PAI ON FJX_OPCAO_MENU (Opcao_Menu_Pai);
CREATE INDEX IX_FJX_OPCAO_MENU_PERFIL_PERFIL ON FJX_OPCAO_MENU_PERFIL (Codigo_Perfil, Cod_Sistema);
CREATE INDEX IX_CNC_USUARIO_PERFIL ON CNC_USUARIO (Perf_Codigo_Interno_Perfil);
CREATE INDEX IX_CNC_USUARIO_SENHAS_USU ON CNC_USUARIO_SENHAS (Usu_Nome_Usuario, Sequencia);
CREATE INDEX IX_CNC_LOJA_SUP ON CNC_LOJA (Loj_Numero_Loja_Sup);
CREATE INDEX IX_CNC_USUARIO_ADMIN_ADM ON CNC_Usuario_Admin (Adm_Codigo_Admin);
CREATE VIEW VW_USUARIO_ACESSO AS
SELECT u.Usu_Codigo_Usuario AS Codigo_Usuario,
       u.Usu_Digito_Verificador AS Digito_Verificador,
       u.Usu_Nome_Usuario AS Nome,
       u.Usu_Nome_Usuario,
       u.Usu_Nome_Completo,
       u.Usu_Tipo_Usuario AS Tipo_Usuario,
       u.Perf_Codigo_Interno_Perfil AS Codigo_Perfil,
       u.Perf_Codigo_Interno_Perfil AS id_perfil,
       u.Usu_Localidade AS Localidade,
       u.Usu_Lingua AS Lingua,
       u.Usu_Padrao_Hora AS Padrao_Hora,
       u.Usu_Padrao_Data AS Padrao_Data,
       u.Usu_Padrao_Numero AS Padrao_Numero,
       u.Usu_Separador_Decimal AS Separador_Decimal,
       u.Usu_Separador_Grupo AS Separador_Grupo,
       u.Usu_Padrao_Intervalo AS Padrao_Intervalo,
       u.Usu_Numero_Loja AS Numero_Loja,
       u.Usu_Tipo_Calculo AS Tipo_Calculo,
       u.Usu_Senha_Numerica AS Senha_Numerica,
       u.Usu_Data_Final_Validade_Senha AS Data_Final_Validade_Senha,
       u.Usu_Data_Cadastramento AS Data_Cadastramento,
       u.Usu_Data_Final_Validade AS Data_Final_Validade,
       u.Usu_Habilitado,
       u.Numero_Versao,
       u.Data_Inicio_Validade,
       u.Usuario_Altr,
       u.Data_Hora_Altr
FROM CNC_USUARIO u;
COMMIT;
