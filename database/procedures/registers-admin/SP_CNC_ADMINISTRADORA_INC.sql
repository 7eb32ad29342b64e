PROCEDURE SP_CNC_ADMINISTRADORA_INC (@Adm_Codigo_Admin VARCHAR(2), @Adm_Nome_Administradora VARCHAR(40),
    @adm_Contato VARCHAR(15), @adm_telefone_call_center VARCHAR(14), @Adm_Elapsed_Time INTEGER,
    @Reservado VARCHAR(1), @Acq_Codigo_Acquirer VARCHAR(2), @Adm_Hora_Corte INTEGER, @Usuario VARCHAR(20),
    @Prod_Codigo VARCHAR(2), @Adm_Resto_Parcelamento CHAR(1), @Adm_Horario_Verao CHAR(1), @Adm_Rua VARCHAR(40),
    @Adm_Complemento VARCHAR(15), @Adm_Bairro VARCHAR(20), @Adm_Cidade VARCHAR(30), @EST_Sigla CHAR(2),
    @adm_Telefone VARCHAR(14), @adm_Fax VARCHAR(14), @Adm_Cep VARCHAR(10))
AS
-- A new card administrator. The sixth argument is always Null and names no column. The
-- cut-off hour is HHMM (1430 for 14:30).
IF TRIM(COALESCE(@Adm_Codigo_Admin, '')) = '' OR TRIM(COALESCE(@Adm_Nome_Administradora, '')) = ''
    RAISE_ERROR('É necessário informar o código e o nome da Administradora.');
IF EXISTS (SELECT 1 FROM CNC_Administradora WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin)
    RAISE_ERROR('Já existe uma Administradora com esse código.');
IF EXISTS (SELECT 1 FROM CNC_Administradora WHERE Adm_Nome_Administradora = @Adm_Nome_Administradora)
    RAISE_ERROR('Já existe uma Administradora com esse nome.');
IF @Adm_Hora_Corte IS NOT NULL AND (@Adm_Hora_Corte < 0 OR @Adm_Hora_Corte / 100 > 23 OR @Adm_Hora_Corte % 100 > 59)
    RAISE_ERROR('A hora de corte deve ser um horário entre 00:00 e 23:59.');
IF @Acq_Codigo_Acquirer IS NOT NULL AND NOT EXISTS (SELECT 1 FROM CNC_ACQUIRER WHERE Acq_Codigo_Acquirer = @Acq_Codigo_Acquirer)
    RAISE_ERROR('Acquirer não cadastrado.');
IF @Prod_Codigo IS NOT NULL AND NOT EXISTS (SELECT 1 FROM CNC_PRODUTO WHERE Prod_Codigo = @Prod_Codigo)
    RAISE_ERROR('Produto não cadastrado.');
IF NOT EXISTS (SELECT 1 FROM CNC_ESTADO WHERE EST_Sigla = @EST_Sigla)
    RAISE_ERROR('Estado não cadastrado.');
INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora, adm_Contato, adm_telefone_call_center,
    Adm_Elapsed_Time, Acq_Codigo_Acquirer, Adm_Hora_Corte, Prod_Codigo, Adm_Resto_Parcelamento, Adm_Horario_Verao,
    Adm_Rua, Adm_Complemento, Adm_Bairro, Adm_Cidade, EST_Sigla, adm_Telefone, adm_Fax, Adm_Cep, Usuario_Altr,
    Data_Hora_Altr)
VALUES (@Adm_Codigo_Admin, @Adm_Nome_Administradora, @adm_Contato, @adm_telefone_call_center, @Adm_Elapsed_Time,
    @Acq_Codigo_Acquirer, @Adm_Hora_Corte, @Prod_Codigo, @Adm_Resto_Parcelamento, @Adm_Horario_Verao, @Adm_Rua,
    @Adm_Complemento, @Adm_Bairro, @Adm_Cidade, @EST_Sigla, @adm_Telefone, @adm_Fax, @Adm_Cep, @Usuario, now_text());
