PROCEDURE SP_CNC_ADMINISTRADORA_ALT (@Adm_Codigo_Admin VARCHAR(2), @Adm_Nome_Administradora VARCHAR(40),
    @adm_Contato VARCHAR(15), @adm_telefone_call_center VARCHAR(14), @Adm_Elapsed_Time INTEGER,
    @Reservado VARCHAR(1), @Acq_Codigo_Acquirer VARCHAR(2), @Adm_Hora_Corte INTEGER, @Usuario VARCHAR(20),
    @Data_Hora_Altr DATETIME, @Prod_Codigo VARCHAR(2), @Adm_Resto_Parcelamento CHAR(1), @Adm_Horario_Verao CHAR(1),
    @Adm_Rua VARCHAR(40), @Adm_Complemento VARCHAR(15), @Adm_Bairro VARCHAR(20), @Adm_Cidade VARCHAR(30),
    @EST_Sigla CHAR(2), @adm_Telefone VARCHAR(14), @adm_Fax VARCHAR(14), @Adm_Cep VARCHAR(10))
AS
-- Changes a card administrator as it was read (a row changed since is refused); a new name
-- must not be another administrator's.
IF NOT EXISTS (SELECT 1 FROM CNC_Administradora WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin)
    RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.');
IF NOT EXISTS (SELECT 1 FROM CNC_Administradora WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin
                                                   AND Data_Hora_Altr = @Data_Hora_Altr)
    RAISE_ERROR('Registro alterado por outro usuário.');
IF TRIM(COALESCE(@Adm_Nome_Administradora, '')) = ''
    RAISE_ERROR('É necessário informar o nome da Administradora.');
IF EXISTS (SELECT 1 FROM CNC_Administradora WHERE Adm_Nome_Administradora = @Adm_Nome_Administradora
                                               AND Adm_Codigo_Admin <> @Adm_Codigo_Admin)
    RAISE_ERROR('Já existe uma Administradora com esse nome.');
IF @Adm_Hora_Corte IS NOT NULL AND (@Adm_Hora_Corte < 0 OR @Adm_Hora_Corte / 100 > 23 OR @Adm_Hora_Corte % 100 > 59)
    RAISE_ERROR('A hora de corte deve ser um horário entre 00:00 e 23:59.');
IF @Acq_Codigo_Acquirer IS NOT NULL AND NOT EXISTS (SELECT 1 FROM CNC_ACQUIRER WHERE Acq_Codigo_Acquirer = @Acq_Codigo_Acquirer)
    RAISE_ERROR('Acquirer não cadastrado.');
IF @Prod_Codigo IS NOT NULL AND NOT EXISTS (SELECT 1 FROM CNC_PRODUTO WHERE Prod_Codigo = @Prod_Codigo)
    RAISE_ERROR('Produto não cadastrado.');
IF NOT EXISTS (SELECT 1 FROM CNC_ESTADO WHERE EST_Sigla = @EST_Sigla)
    RAISE_ERROR('Estado não cadastrado.');
UPDATE CNC_Administradora
   SET Adm_Nome_Administradora = @Adm_Nome_Administradora, adm_Contato = @adm_Contato,
       adm_telefone_call_center = @adm_telefone_call_center, Adm_Elapsed_Time = @Adm_Elapsed_Time,
       Acq_Codigo_Acquirer = @Acq_Codigo_Acquirer, Adm_Hora_Corte = @Adm_Hora_Corte, Prod_Codigo = @Prod_Codigo,
       Adm_Resto_Parcelamento = @Adm_Resto_Parcelamento, Adm_Horario_Verao = @Adm_Horario_Verao, Adm_Rua = @Adm_Rua,
       Adm_Complemento = @Adm_Complemento, Adm_Bairro = @Adm_Bairro, Adm_Cidade = @Adm_Cidade, EST_Sigla = @EST_Sigla,
       adm_Telefone = @adm_Telefone, adm_Fax = @adm_Fax, Adm_Cep = @Adm_Cep, Usuario_Altr = @Usuario,
       Data_Hora_Altr = next_change_time(Data_Hora_Altr)
 WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin;
