-- Configuration parameters, card administrators, stores and the administrator links of
-- the users: the tables behind the configuration reader, the store hierarchy and the
-- administrator restriction. The administrator and store registers add their own columns.

-- Numbered parameters read by number (Tipo_Config); values are free text.
CREATE TABLE CNC_CONFIG (
    Tipo_Config         INTEGER NOT NULL PRIMARY KEY,
    Configuracao        VARCHAR(25) NOT NULL,
    Valor_Config        VARCHAR(1000),
    Usuario_Altr        VARCHAR(20),
    Data_Hora_Altr      DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);

-- Card administrators, by their two-character code.
CREATE TABLE CNC_Administradora (
    Adm_Codigo_Admin            VARCHAR(2) NOT NULL PRIMARY KEY,
    Adm_Nome_Administradora     VARCHAR(40) NOT NULL,
    Usuario_Altr                VARCHAR(20),
    Data_Hora_Altr              DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);

-- Stores. Loj_Numero_Loja_Sup (the parent store) builds the store hierarchy.
CREATE TABLE CNC_LOJA (
    Loj_Numero_Loja         INTEGER NOT NULL PRIMARY KEY,
    Loj_Nome_Loja           VARCHAR(20) NOT NULL UNIQUE,
    Loj_Descricao_Loja      VARCHAR(30),
    Loj_Numero_Loja_Sup     INTEGER REFERENCES CNC_LOJA (Loj_Numero_Loja),
    Loj_Ind_Ativa           CHAR(1) NOT NULL DEFAULT 'S',
    Usuario_Altr            VARCHAR(20),
    Data_Hora_Altr          DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
CREATE INDEX IX_CNC_LOJA_SUP ON CNC_LOJA (Loj_Numero_Loja_Sup);

-- The administrators each login may see. It lives with the users in the access-control
-- base; the inquiries join it when that base is the current one. Logins compare without
-- regard to case. Administrator codes are not tied to CNC_Administradora here, since
-- that table belongs to the business base when the two bases are apart.
CREATE TABLE CNC_Usuario_Admin (
    usu_nome_usuario    VARCHAR(20) NOT NULL,
    Adm_Codigo_Admin    VARCHAR(2) NOT NULL,
    PRIMARY KEY (usu_nome_usuario, Adm_Codigo_Admin)
);
CREATE INDEX IX_CNC_USUARIO_ADMIN_ADM ON CNC_Usuario_Admin (Adm_Codigo_Admin);
