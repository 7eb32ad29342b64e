PROCEDURE SP_CNC_ATU_STATUS_CONC_PAR (@Id INTEGER)
AS
-- Applies a header of MF or MB to every parcel linked to it and to every whole transaction
-- linked to it (a list of transactions reconciled in one run sends this one for MF and MB).
EXEC CNC_ATU_CONCIL_MANUAL_PARC @Id, NULL, NULL;
EXEC CNC_ATU_CONCIL_MANUAL_TRANS @Id;
