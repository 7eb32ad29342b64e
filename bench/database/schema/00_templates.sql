-- Command templates: the text sent for a logical command name, per database kind
-- ('SQL' or 'ORACLE') and version. The client reads them and never writes them; a name
-- without a row is sent under its own name.
CREATE TABLE FJX_TEMPLATES (
    ALIAS       VARCHAR(60)   NOT NULL,
    BANCO       VARCHAR(10)   NOT NULL,
    VERSAO      VARCHAR(10)   NOT NULL DEFAULT '0.00',
    NOME_FISICO VARCHAR(4000),
    PRIMARY KEY (ALIAS, BANCO, VERSAO)
);
