-- Instalments whose status a procedure recomputes one by one (engine_proc).
CREATE TABLE BENCH_PARCELA (
    Parc_Id       INTEGER PRIMARY KEY,
    Parc_Valor    NUMERIC(15,2),
    Parc_Previsto NUMERIC(15,2) NOT NULL,
    Parc_Status   CHAR(2)
);
