PROCEDURE CNC_CONS_LOJA (@Loj_Numero_Loja INTEGER, @Loj_Nome_Loja VARCHAR(20), @Loj_Numero_Loja_Sup INTEGER, @Loj_Ind_Ativa CHAR(1))
AS
-- Stores: every one, or the one of a number or name, those under a parent, the active
-- ones ('S'); each filter left Null takes every store.
SELECT l.*
  FROM CNC_LOJA l
 WHERE (@Loj_Numero_Loja IS NULL OR l.Loj_Numero_Loja = @Loj_Numero_Loja)
   AND (@Loj_Nome_Loja IS NULL OR l.Loj_Nome_Loja = @Loj_Nome_Loja)
   AND (@Loj_Numero_Loja_Sup IS NULL OR l.Loj_Numero_Loja_Sup = @Loj_Numero_Loja_Sup)
   AND (@Loj_Ind_Ativa IS NULL OR l.Loj_Ind_Ativa = @Loj_Ind_Ativa)
 ORDER BY l.Loj_Numero_Loja;
