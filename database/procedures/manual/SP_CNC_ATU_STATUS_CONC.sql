PROCEDURE SP_CNC_ATU_STATUS_CONC (@Id INTEGER)
AS
-- Applies a header to every transaction linked to it (see CNC_ATU_CONCIL_MANUAL_TRANS). The
-- links gave each transaction its status when they were written; run after a batch, this
-- brings them up to the header again.
EXEC CNC_ATU_CONCIL_MANUAL_TRANS @Id;
