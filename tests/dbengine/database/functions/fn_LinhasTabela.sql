-- The rows of a table, through the engine's own count.
FUNCTION fn_LinhasTabela (@Tabela VARCHAR(40)) RETURNS INTEGER
AS
RETURN eng_row_count(@Tabela);
