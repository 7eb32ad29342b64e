-- Access control: menus, menu options, profiles, grants of options to profiles per
-- system (database alias), users and their password history.
-- Every row carries the operator of its last change and its last-change timestamp
-- (Data_Hora_Altr, ISO text to the second); the write procedures refuse a change or a
-- delete whose timestamp no longer matches the stored one.

CREATE TABLE FJX_MENU (
    Codigo              INTEGER NOT NULL PRIMARY KEY,
    Descricao           VARCHAR(60) NOT NULL,
    Usuario_Altr        VARCHAR(20),
    Data_Hora_Altr      DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);

-- One row per guarded function: the numeric option code on which rights are granted,
-- arranged in a tree by the parent option.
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
CREATE INDEX IX_FJX_OPCAO_MENU_PAI ON FJX_OPCAO_MENU (Opcao_Menu_Pai);

-- Profiles form a tree through their superior profile. The user row holds the
-- profile's code as Perf_Codigo_Interno_Perfil.
CREATE TABLE FJX_PERFIL (
    Codigo_Perfil           INTEGER NOT NULL PRIMARY KEY,
    Descricao               VARCHAR(40) NOT NULL,
    Codigo_Perfil_Superior  INTEGER REFERENCES FJX_PERFIL (Codigo_Perfil),
    Numero_Versao           NUMERIC(10,2) NOT NULL DEFAULT 1,
    Data_Inicio_Validade    DATETIME,
    Usuario_Altr            VARCHAR(20),
    Data_Hora_Altr          DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);

-- A grant: the profile may use the option in the system (a database alias) while
-- Ind_Habilitado is 'S'. A grant inserted without a flag is enabled.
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
CREATE INDEX IX_FJX_OPCAO_MENU_PERFIL_PERFIL ON FJX_OPCAO_MENU_PERFIL (Codigo_Perfil, Cod_Sistema);

-- Users. The login (Usu_Nome_Usuario) is the key every form and procedure uses; the
-- numeric user code serves the code-based reads. Usu_Senha holds the stored form of
-- the password (a salted one-way hash), never the clear text.
CREATE TABLE CNC_USUARIO (
    Usu_Nome_Usuario                VARCHAR(20) NOT NULL PRIMARY KEY,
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
CREATE INDEX IX_CNC_USUARIO_PERFIL ON CNC_USUARIO (Perf_Codigo_Interno_Perfil);

-- Earlier passwords of each user, in their stored form, newest last.
CREATE TABLE CNC_USUARIO_SENHAS (
    Sequencia           INTEGER PRIMARY KEY AUTOINCREMENT,
    Usu_Nome_Usuario    VARCHAR(20) NOT NULL
                        REFERENCES CNC_USUARIO (Usu_Nome_Usuario) ON DELETE CASCADE,
    Usu_Senha           VARCHAR(200) NOT NULL,
    Data_Hora_Inclusao  DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
CREATE INDEX IX_CNC_USUARIO_SENHAS_USU ON CNC_USUARIO_SENHAS (Usu_Nome_Usuario, Sequencia);
