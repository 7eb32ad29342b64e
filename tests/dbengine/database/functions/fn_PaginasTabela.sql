-- The pages of the file a table takes, as SQLite's own table of the file tells them.
FUNCTION fn_PaginasTabela (@Tabela VARCHAR(40)) RETURNS INTEGER
AS
RETURN (SELECT COUNT(*) FROM dbstat WHERE name = @Tabela);
