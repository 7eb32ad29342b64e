INSERT INTO LOJA (Loj_Codigo, Loj_Nome, Loj_Tipo) VALUES (1, 'Centro', 'MAT');
INSERT INTO LOJA (Loj_Codigo, Loj_Nome, Loj_Tipo) VALUES (2, 'Norte', 'FIL');
INSERT INTO USUARIO_TESTE (Usu_Login, Usu_Senha) VALUES ('joe', 'old');
