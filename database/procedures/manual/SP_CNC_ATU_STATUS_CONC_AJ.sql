PROCEDURE SP_CNC_ATU_STATUS_CONC_AJ (@Id INTEGER)
AS
-- Applies a header to every adjustment linked to it (see CNC_ATU_CONCIL_MANUAL_AJ).
EXEC CNC_ATU_CONCIL_MANUAL_AJ @Id, NULL;
