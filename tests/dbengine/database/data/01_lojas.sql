INSERT INTO LOJA (Loj_Codigo, Loj_Nome, Loj_Tipo) VALUES
    (1, 'Centro', 'LJ'),
    (2, 'Norte', 'LJ'),
    (3, 'Sul', 'DP');
INSERT INTO MOVIMENTO (Mov_Id, Loj_Codigo, Mov_Data, Mov_Valor, Mov_Taxa, Mov_Obs) VALUES
    (10, 1, '2024-01-31 00:00:00', 100.5, 0.025, 'primeiro'),
    (11, 1, '2024-02-01 10:30:00', 200, NULL, NULL),
    (12, 2, '2024-02-29 23:59:59', 0, 1.5, 'bissexto');
