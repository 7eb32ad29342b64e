-- Stores and users of the connection class tests.
CREATE TABLE LOJA (
    Loj_Codigo  INTEGER NOT NULL PRIMARY KEY,
    Loj_Nome    VARCHAR(10),
    Loj_Tipo    CHAR(4),
    Loj_Valor   NUMERIC(10,2),
    Loj_Data    TEXT,
    Loj_Imagem  BLOB
);

CREATE TABLE USUARIO_TESTE (
    Usu_Login   VARCHAR(20) NOT NULL PRIMARY KEY,
    Usu_Senha   VARCHAR(20)
);
