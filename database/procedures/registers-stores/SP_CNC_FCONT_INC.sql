PROCEDURE SP_CNC_FCONT_INC (@Data DATE, @Sequencial INTEGER, @Status INTEGER, @Status_Proc INTEGER, @Usuario VARCHAR(20))
AS
-- Appends the next state of an accounting month (its first day) to the month's history.
-- The sequence must follow the month's highest one: a writer that read the month before
-- someone else appended to it is refused, so no sequence is written twice.
SELECT RAISE_ERROR('É necessário informar o Status.') WHERE @Status IS NULL OR @Status NOT IN (0, 1);
SELECT RAISE_ERROR('É necessário informar o Status p/ Processamento.')
WHERE @Status_Proc IS NULL OR @Status_Proc NOT IN (0, 1);
SELECT RAISE_ERROR('Mês Inválido.') WHERE @Data IS NULL OR strftime('%d', @Data) <> '01';
SELECT RAISE_ERROR('O Fechamento Contábil deste mês foi alterado por outro usuário.')
WHERE @Sequencial IS NULL
   OR @Sequencial <> COALESCE((SELECT MAX(FCont_Sequencial) FROM CNC_FECHAMENTO_CONTABIL WHERE FCont_Data = @Data), 0) + 1;
INSERT INTO CNC_FECHAMENTO_CONTABIL (FCont_Data, FCont_Sequencial, FCont_Status, FCont_Status_Proc, Usuario_Altr)
VALUES (@Data, @Sequencial, @Status, @Status_Proc, @Usuario);
