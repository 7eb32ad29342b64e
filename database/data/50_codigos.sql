-- Rows of the code tables. The open reconciliation status is two blanks.
INSERT INTO CNC_STATUS_CONCILIACAO (SC_Codigo, SC_Descricao) VALUES
    ('  ', 'Pendente'),
    ('CO', 'Conciliado'),
    ('00', 'Conciliado Automaticamente'),
    ('CM', 'Conciliado Manualmente'),
    ('DV', 'Divergência de Valor'),
    ('DL', 'Duplicidade Lançamento'),
    ('EM', 'Eliminado Manualmente'),
    ('CA', 'Contabilização Antecipada'),
    ('CT', 'Contabilização Temporária'),
    ('DM', 'Desmembramento'),
    ('TP', 'Transação Pendente na Loja'),
    ('CN', 'Cancelamento Não Informado'),
    ('CV', 'Cancelamento de Venda'),
    ('CB', 'Chargeback'),
    ('AP', 'Aluguel de POS'),
    ('AC', 'Ajuste a Crédito'),
    ('DE', 'Débito Estornado'),
    ('TA', 'Tarifa Administrativa'),
    ('TE', 'Tarifa de Emissão');

INSERT INTO CNC_STATUS_TRANSACAO (st_Sequencia, st_Codigo, st_Status) VALUES
    (1, 'A', 'Andamento'),
    (2, 'R', 'Rejeitada'),
    (3, 'C', 'Aprovada'),
    (4, 'D', 'Desfeita'),
    (5, 'd', 'Desfeita CTF'),
    (6, 'P', 'Pendente'),
    (7, 'X', 'Cancelada'),
    (8, 'E', 'Estornada');

INSERT INTO CNC_TIPO_CONCILIACAO (TCon_Tipo_Conciliacao, TCon_Descricao) VALUES
    ('MV', 'Movimento de Vendas'),
    ('MF', 'Movimento Financeiro'),
    ('MB', 'Movimento de Banco'),
    ('EF', 'Evento Futuro'),
    ('LT', 'Loja com TEF');

INSERT INTO CNC_TIPO_CAPTURA (tc_codigo, tc_descricao) VALUES
    ('01', 'POS'),
    ('02', 'TEF'),
    ('03', 'Manual (Digitada)'),
    ('04', 'Comércio Eletrônico');

INSERT INTO CNC_TIPO_PLANO (TP_Codigo, TP_Descricao) VALUES
    ('01', 'À Vista'),
    ('02', 'Pré-Datado'),
    ('03', 'Parcelado');

INSERT INTO CNC_MODALIDADE (Mod_Codigo, Mod_Descricao) VALUES
    ('01', 'Dinheiro'),
    ('02', 'Cheque'),
    ('03', 'Cheque Banco'),
    ('04', 'Cartão de Débito (Tef)'),
    ('05', 'Cartão de Crédito'),
    ('06', 'Cartão Próprio');

INSERT INTO CNC_CODIGO_RESPOSTA (CR_Codigo, CR_Descricao) VALUES
    ('00', 'Transação Aprovada'),
    ('01', 'Consultar o Emissor'),
    ('05', 'Não Autorizada'),
    ('12', 'Transação Inválida'),
    ('13', 'Valor Inválido'),
    ('14', 'Cartão Inválido'),
    ('41', 'Cartão Extraviado'),
    ('51', 'Saldo Insuficiente'),
    ('54', 'Cartão Vencido'),
    ('55', 'Senha Inválida'),
    ('91', 'Emissor Fora do Ar'),
    ('96', 'Falha do Sistema');

INSERT INTO CNC_INSTITUICAO_FINANCEIRA (IF_Codigo, IF_Nome) VALUES
    (1, 'Banco do Brasil'),
    (33, 'Banco Santander'),
    (104, 'Caixa Econômica Federal'),
    (237, 'Banco Bradesco'),
    (341, 'Banco Itaú'),
    (399, 'HSBC Bank Brasil'),
    (745, 'Banco Citibank');

INSERT INTO CNC_ESTADO (EST_Sigla, EST_ESTADO) VALUES
    ('AC', 'Acre'), ('AL', 'Alagoas'), ('AP', 'Amapá'), ('AM', 'Amazonas'), ('BA', 'Bahia'),
    ('CE', 'Ceará'), ('DF', 'Distrito Federal'), ('ES', 'Espírito Santo'), ('GO', 'Goiás'),
    ('MA', 'Maranhão'), ('MT', 'Mato Grosso'), ('MS', 'Mato Grosso do Sul'), ('MG', 'Minas Gerais'),
    ('PA', 'Pará'), ('PB', 'Paraíba'), ('PR', 'Paraná'), ('PE', 'Pernambuco'), ('PI', 'Piauí'),
    ('RJ', 'Rio de Janeiro'), ('RN', 'Rio Grande do Norte'), ('RS', 'Rio Grande do Sul'),
    ('RO', 'Rondônia'), ('RR', 'Roraima'), ('SC', 'Santa Catarina'), ('SP', 'São Paulo'),
    ('SE', 'Sergipe'), ('TO', 'Tocantins');

INSERT INTO CNC_STATUS_ARQUIVO (Aproc_Ind_Status, SArq_Descricao) VALUES
    ('P', 'Processado'),
    ('E', 'Processado com Erros'),
    ('R', 'Rejeitado'),
    ('A', 'Em Processamento');

INSERT INTO CNC_STATUS_EXEC_PROC (Sts_Codigo, Sts_Descricao) VALUES
    (0, 'Pendente'),
    (1, 'Em andamento'),
    (2, 'Concluído'),
    (3, 'Cancelado');

INSERT INTO CNC_CONTADOR (Cont_Nome, Cont_Valor) VALUES
    ('CNC_CONCIL_MANUAL', 0);
