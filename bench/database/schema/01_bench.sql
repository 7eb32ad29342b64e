-- Rows for the engine's figures: ten columns of every kind a result carries.
CREATE TABLE BENCH_ITEM (
    Item_Id     INTEGER PRIMARY KEY,
    Item_Codigo VARCHAR(20) NOT NULL,
    Item_Nome   VARCHAR(60) NOT NULL,
    Loj_Codigo  INTEGER NOT NULL,
    Item_Data   DATETIME NOT NULL,
    Item_Valor  NUMERIC(15,2),
    Item_Taxa   REAL,
    Item_Status CHAR(2),
    Item_Obs    VARCHAR(200),
    Item_Qtde   INTEGER
);
