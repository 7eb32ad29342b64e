/*
 * Loads one fixed business dataset into the test database and opens a session for the dialect each
 * test instance runs with, so one test body can be checked against Oracle and against the SQL
 * Server form that the other branches write. SetUp runs the base fixture's setup, writes the rows
 * of kNegocio, and only then opens the session that rows() sends commands through. The other
 * helpers either build the dialect-specific pieces a test puts into its commands (period filters,
 * procedure calls, owner prefixes, a lock hint) or read columns and column names out of a result
 * set.
 */
#pragma once

#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>

// A small business in March 2024 for the tests of the views and lookups: two
// administrators; stores 10 (head) > 11, 12 and a store 20 apart; three transactions in
// March (a single payment reconciled automatically, an instalment sale in three parcels
// divergent in value, a debit sale paid two ways) and one in April; their lot, forecasts,
// a receipt, an adjustment, manual reconciliations of each kind, a processed file with
// discards and an exported file.
class NegocioFixture : public DatabaseFixture, public ::testing::WithParamInterface<dbengine::Dialect> {
protected:
    // The order is fixed: the base setup comes first because exec and openSession are inherited
    // from it, and the rows are written before the session for the dialect is opened.
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // The dataset holds accented names such as 'Crédito', so the raw text is read as UTF-8
        // rather than Latin-1.
        exec(QString::fromUtf8(kNegocio));
        // GetParam() is the dialect of this instance of the parameterised test, so each dialect
        // gets its own session over the same rows.
        m_session = openSession(GetParam());
    }

    // Every dialect helper below branches only on this test, so any dialect other than Oracle gets
    // the SQL Server form.
    bool oracle() const { return GetParam() == dbengine::Dialect::Oracle; }

    // The rows of a command of the test's dialect.
    dbengine::ResultSetPtr rows(const QString& command) { return m_session->execute(command).rows; }

    // A period filter as the inquiries write it in the test's dialect, both ends whole
    // days ("DD/MM/YYYY").
    QString periodo(const QString& coluna, const QString& de, const QString& ate) const
    {
        // periodo("d", "01/03/2024", "31/03/2024") gives "d BETWEEN TO_DATE('01/03/2024 00:00:00',
        // …) AND TO_DATE('31/03/2024 23:59:59', …)". The run of spaces before AND is part of the
        // produced text.
        if (oracle())
            return QStringLiteral("%1 BETWEEN TO_DATE('%2 00:00:00', 'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('%3 23:59:59', "
                                  "'DD/MM/YYYY HH24:MI:SS')")
                .arg(coluna, de, ate);
        // Style 103 reads dd/mm/yyyy. The end is .997 because SQL Server DATETIME keeps time in
        // steps of about 3 ms, so .997 is the last instant of the day; .999 would round up to the
        // next midnight.
        return QStringLiteral("%1 BETWEEN CONVERT(DATETIME, '%2 00:00:00', 103)     AND CONVERT(DATETIME, '%3 23:59:59.997', 103)")
            .arg(coluna, de, ate);
    }

    // A procedure call as the client sends it in the test's dialect.
    QString chamada(const QString& procedimento, const QString& argumentos = {}) const
    {
        // On Oracle an empty argument list still gives parentheses: chamada("P") yields "CALL
        // P()".
        if (oracle())
            return QStringLiteral("CALL %1(%2)").arg(procedimento, argumentos);
        // trimmed() drops the separating space when there are no arguments, so chamada("P") yields
        // "P" and chamada("P", "1, 2") yields "P 1, 2".
        return (procedimento + u' ' + argumentos).trimmed();
    }

    // A database function as the client names it (owner prefix on SQL Server).
    QString dono(const QString& nome) const { return oracle() ? nome : QStringLiteral("dbo.") + nome; }

    // The hint carries a space on each side so it can be pasted between a table name and the next
    // keyword: "FROM T" + semLock() + "WHERE" gives "FROM T WITH (NOLOCK) WHERE". On Oracle it
    // adds nothing.
    QString semLock() const { return oracle() ? QString() : QStringLiteral(" WITH (NOLOCK) "); }

    // The values of one column over every row, as text, in row order.
    static QStringList coluna(const dbengine::ResultSetPtr& rs, const QString& nome)
    {
        QStringList valores;
        // A null result or an unknown column gives c = -1.
        const int c = rs ? rs->columnIndex(nome) : -1;
        // Because c >= 0 is tested first, rowCount() is never called on a null result; such cases
        // return an empty list.
        for (int r = 0; c >= 0 && r < rs->rowCount(); ++r)
            valores << rs->value(r, c).toString();
        return valores;
    }

    // The names of `esperadas` that the result lacks.
    static QStringList faltando(const dbengine::ResultSetPtr& rs, const QStringList& esperadas)
    {
        QStringList falta;
        // Each expected name is checked on its own, so a name listed twice is reported twice, and
        // a null result reports every expected name.
        for (const QString& nome : esperadas)
            if (!rs || rs->columnIndex(nome) < 0)
                falta << nome;
        return falta;
    }

private:
    // Tests reach this session only through rows(); it is held for the life of the fixture.
    std::shared_ptr<dbengine::Session> m_session;

    // Notable cases: transaction 2 has three parcels of 50 (150) against an administrator value of
    // 149, marked 'X' and 'DV'. Transaction 3 (80) is split 50 + 30 over two modalities.
    // Transaction 4 falls in April with status 'X'. Forecast 1 has a predicted value of 97
    // adjusted to 92, matching the -5 adjustment AJ1 and receipt 92. Manual reconciliations 1–4
    // link, in order, a transaction, a parcel, an adjustment and a receipt. File 1 has one row in
    // each of the four discard tables plus one generic error. Store 12 is inactive. Two-blank
    // codes are the open status.
    static constexpr const char* kNegocio = R"sql(
INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto, Prod_Tipo_Receita) VALUES
    ('CC', 'Crédito', ''), ('CD', 'Débito', ''), ('TX', 'Tarifa', 'T');
INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora, Prod_Codigo, Adm_Resto_Parcelamento) VALUES
    ('01', 'Cartão Alfa', 'CC', 'P'), ('02', 'Rede Beta', 'CD', 'U');
INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup, Loj_Ind_Ativa) VALUES
    (10, 'Matriz', NULL, 'S'), (11, 'Filial Norte', 10, 'S'), (12, 'Filial Sul', 10, 'N'), (20, 'Avulsa', NULL, 'S');
INSERT INTO CNC_Usuario_Admin (usu_nome_usuario, Adm_Codigo_Admin) VALUES ('ana', '01');
INSERT INTO CNC_ORIGEM_ARQUIVO (Or_Codigo, Or_Nome, Or_Loja, Or_Segunda) VALUES
    ('AD', 'Administradora', 1, 1), ('LJ', 'Loja', 0, 1), ('TF', 'TEF', 0, 1);
INSERT INTO CNC_ARQUIVOS_PROCESSADOS (AProc_Id, Or_Codigo, Loj_Numero_Loja, AProc_Data_Movimento, AProc_Num_Seq_Arquivo,
    AProc_Num_Seq_Proc, AProc_Nome_Arquivo, AProc_Data_Entrada, AProc_Qtd_Registros_Proc, AProc_Qtd_Registros_Descart,
    Aproc_Ind_Status) VALUES
    (1, 'AD', 10, '2024-03-05 00:00:00', 1, 1, 'ADM0305.TXT', '2024-03-06 02:00:00', 3, 4, 'E'),
    (2, 'LJ', 11, '2024-03-05 00:00:00', 1, 1, 'LJ11_0305.TXT', '2024-03-06 02:10:00', 2, 0, 'P'),
    (3, 'TF', 11, '2024-03-05 00:00:00', 1, 1, 'TEF11_0305.TXT', '2024-03-06 02:20:00', 2, 0, 'P');
INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja, Prod_Codigo,
    CSint_NSU_Tef, CSint_PDV, CSint_Status_Tef, CSint_Status_Adm, CSint_Tipo_Plano, CSint_Info_Transacao, CSint_Valor_Tef,
    CSint_Valor_Admin, CSint_Valor_Loja, CSint_Numero_Parcelas, CSint_Data_Contabil, CSint_Codigo_Autorizacao,
    CSint_Codigo_Resposta, CSint_Tipo_Captura, CSint_Conc_Admin_Mov_Vendas, CSint_Conc_Admin_Mov_Financ,
    CSint_Conc_Admin_Mov_Banco, CSint_Conc_Admin_Evt_Fut, CSint_Conc_Loja_Tef, CSint_Status_DV_Valor,
    CSint_AProc_Origem_Vendas, CSint_AProc_Origem_Loja, CSint_AProc_Origem_Tef, Conc_Data_Lote, CSint_Data_Prev_Pag,
    CSint_Flag_Exportado) VALUES
    (1, 1001, '01', '2024-03-05 10:00:00', 11, 'CC', '501', '3', 'C', 'C', '01', '4000001234567890', 100, 100, 100, 1,
     '2024-03-05 00:00:00', 'A1', '00', '01', '00', '  ', '  ', '  ', '00', NULL, 1, 2, 3, '2024-03-05 00:00:00',
     '2024-04-04 00:00:00', 1),
    (2, 1002, '01', '2024-03-06 11:00:00', 12, 'CC', '502', '1', 'C', 'C', '03', '4000009876543210', 150, 149, 150, 3,
     '2024-03-06 00:00:00', 'A2', '00', '02', 'DV', '  ', '  ', '  ', '  ', 'X', 1, NULL, NULL, '2024-03-06 00:00:00',
     '2024-04-05 00:00:00', NULL),
    (3, 2001, '02', '2024-03-05 12:00:00', 20, 'CD', '601', '2', 'C', 'C', '01', '5000001111222233', 80, NULL, 80, 1,
     '2024-03-05 00:00:00', 'B1', '00', '02', '  ', '  ', '  ', '  ', '  ', NULL, NULL, 2, NULL, '2024-03-05 00:00:00',
     '2024-03-06 00:00:00', NULL),
    (4, -1, '02', '2024-04-10 09:00:00', 10, 'CD', '602', '2', 'C', 'X', '01', '5000004444555566', 20, 20, 20, 1,
     '2024-04-10 00:00:00', 'B2', '05', '01', '  ', '  ', '  ', '  ', '  ', NULL, NULL, 2, NULL, '2024-04-10 00:00:00',
     '2024-04-11 00:00:00', NULL);
INSERT INTO CNC_CONCIL_DETALHE (Conc_Id, CDet_Modo_Entrada, InstF_Codigo_Inst_Financ, CDet_Numero_RV, CDet_Data_RV,
    CDet_Data_Pag_RV, CDet_Validade_Cartao, CDet_Maquineta, CDet_Modalidade_Pagto) VALUES
    (1, '020', '0341', 'RV1', '2024-03-05 00:00:00', '2024-04-04 00:00:00', '2612', 'M1', '05'),
    (2, '010', '0033', 'RV2', '2024-03-06 00:00:00', '2024-04-05 00:00:00', '2701', 'M2', '05'),
    (3, '020', '0001', 'RV3', '2024-03-05 00:00:00', '2024-03-06 00:00:00', '2512', 'M3', NULL);
INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Data_Contabil, CParc_Valor_Parcela, CParc_Valor_Liquido,
    CParc_Conc_Admin_Mov_Financ, CParc_Conc_Admin_Mov_Banco, CParc_Data_RV, CParc_Data_Prev_Pag) VALUES
    (1, 1, '2024-04-04 00:00:00', 100, 97, '  ', '  ', '2024-03-05 00:00:00', '2024-04-04 00:00:00'),
    (2, 1, '2024-04-05 00:00:00', 50, 48, 'CM', '  ', '2024-03-06 00:00:00', '2024-04-05 00:00:00'),
    (2, 2, '2024-05-06 00:00:00', 50, 48, '  ', '  ', '2024-03-06 00:00:00', '2024-05-05 00:00:00'),
    (2, 3, '2024-06-05 00:00:00', 50, 48, '  ', '  ', '2024-03-06 00:00:00', '2024-06-05 00:00:00'),
    (3, 1, '2024-03-06 00:00:00', 80, 79, '  ', '  ', '2024-03-05 00:00:00', '2024-03-06 00:00:00'),
    (4, 1, '2024-04-11 00:00:00', 20, 19, '  ', '  ', '2024-04-10 00:00:00', '2024-04-11 00:00:00');
INSERT INTO CNC_CONCIL_MODALIDADE (Conc_Id, Mod_Codigo, CMod_Valor_Loja) VALUES (3, '01', 50), (3, '04', 30);
INSERT INTO CNC_CONCIL_LOTE (Adm_Codigo_Admin, Loj_Numero_Loja, Prod_Codigo, CLote_Tipo_Captura, CLote_Data_Lote,
    CLote_Valor_Loja, CLote_Valor_Admin, CLote_AProc_Origem_Loja) VALUES
    ('01', 11, 'CC', '01', '2024-03-05 00:00:00', 100, 100, 2),
    ('01', 12, 'CC', '02', '2024-03-06 00:00:00', 150, 149, NULL);
INSERT INTO CNC_PREVISAO_RECEBIMENTO (PRec_Id, Adm_Codigo_Admin, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag, Loj_Numero_Loja,
    Prod_Codigo, PRec_Numero_Parcela, PRec_Numero_Parcelas, PRec_Data_Pag_Real, PRec_Banco, PRec_Valor_Bruto,
    PRec_Valor_Liquido, PRec_Valor_Comissao, PRec_Valor_Previsto, PRec_Valor_Ajustado, PRec_Valor_Credito,
    PRec_Conc_Admin_Mov_Financ, PRec_Concil_Bancaria) VALUES
    (1, '01', 'RV1', '2024-03-05 00:00:00', '2024-04-04 00:00:00', 11, 'CC', 0, 0, NULL, 341, 100, 97, 3, 97, 92, 92, '00', '  '),
    (2, '01', 'RV2', '2024-03-06 00:00:00', '2024-04-05 00:00:00', 12, 'CC', 1, 3, '2024-04-03 00:00:00', 341, 50, 48, 2, 48, 48, 48, '  ', '  '),
    (3, '01', 'RV2', '2024-03-06 00:00:00', '2024-05-06 00:00:00', 12, 'CC', 2, 3, NULL, 341, 50, 48, 2, 48, 48, 0, '  ', '  ');
INSERT INTO CNC_RECEBIMENTO (Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag, Rec_Banco, Rec_Valor_Credito, Rec_Info_Recebimento,
    Rec_Concil_Bancaria, Rec_AProc_Origem_Banco) VALUES
    ('01', 11, '2024-04-04 00:00:00', 341, 92, 'Crédito Alfa', '  ', 1),
    ('01', 12, '2024-04-03 00:00:00', 341, 48, 'Crédito Alfa', 'CM', 1);
INSERT INTO CNC_TIPO_AJUSTE (TA_Codigo, TA_Descricao) VALUES ('AL', 'ALUGUEL DE POS/PIN'), ('CB', 'CHARGEBACK');
INSERT INTO CNC_MOTIVO_AJUSTE (Adm_Codigo_Admin, Mot_Codigo, Mot_Descricao, TA_Codigo) VALUES
    ('01', 'M1', 'Aluguel do POS', 'AL'), ('01', 'M2', 'Contestação', 'CB');
INSERT INTO CNC_ALUGUEL_POS (Adm_Codigo_Admin, Loj_Numero_Loja, APOS_Numero_Contrato, APOS_Quantidade_POS, APOS_Valor_Unitario) VALUES
    ('01', 11, 'C1', 2, 2.50);
INSERT INTO CNC_AJUSTES (Aj_Id, Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja, Aj_Identificador,
    Aj_Data_Pagamento, Aj_Valor_Ajuste, Mot_Codigo, Prod_Codigo, Aj_Conc_Admin_Mov_Financ, Aj_Loja_Original, Conc_NSU_Admin,
    Aj_Num_Cartao) VALUES
    (1, '01', 'RV1', '2024-03-05 00:00:00', '2024-04-04 00:00:00', 11, 'AJ1', '2024-04-04 00:00:00', -5, 'M1', 'CC', '  ', 11, NULL, NULL),
    (2, '01', 'RV1', '2024-03-05 00:00:00', '2024-04-04 00:00:00', 11, 'AJ2', '2024-04-02 00:00:00', -3, 'M2', 'CC', 'CM', 12,
     '1001', '4000001234567890');
INSERT INTO CNC_JUSTIFICATIVA (just_codigo, just_desc) VALUES (1, 'Acerto de valor'), (2, 'Venda cancelada');
INSERT INTO CNC_CONCIL_MANUAL (CMan_Id_Conciliacao, TCon_Tipo_Conciliacao, CMan_Status_Conciliacao, just_codigo, CMan_Descricao,
    CMan_Status_DV, Usuario_Incl, Data_Hora_Incl) VALUES
    (1, 'MV', 'CM', 1, 'Conferido', '', 'ana', '2024-03-07 08:00:00'),
    (2, 'MF', 'CM', 1, 'Parcela paga', '', 'ana', '2024-03-08 09:00:00'),
    (3, 'MF', 'CM', 2, 'Estorno', '', 'bia', '2024-03-09 10:00:00'),
    (4, 'MB', 'CM', 1, 'Crédito visto', '', 'bia', '2024-04-05 11:00:00');
INSERT INTO CNC_CONCIL_MANUAL_TRANS (CMan_Id_Conciliacao, Conc_Id) VALUES (1, 1);
INSERT INTO CNC_CONCIL_MANUAL_PARC (CMan_Id_Conciliacao, Conc_Id, CParc_Numero_Parcela) VALUES (2, 2, 1);
INSERT INTO CNC_CONCIL_MANUAL_AJUSTE (CMan_Id_Conciliacao, Aj_Id) VALUES (3, 2);
INSERT INTO CNC_CONCIL_MANUAL_REC (CMan_Id_Conciliacao, Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag) VALUES (4, '01', 12, '2024-04-03 00:00:00');
INSERT INTO CNC_DESC_CONCIL (AProc_Id, DConc_Sequencial, DConc_Data_Ocorrencia, DConc_Ocorrencia, Conc_NSU_Admin, Adm_Codigo_Admin,
    Conc_Data_Transacao, Loj_Numero_Loja_Concil, CSint_Valor_Tef, CSint_Valor_Admin, CSint_Valor_Loja, Prod_Codigo, CSint_Tipo_Plano) VALUES
    (1, 1, '2024-03-06 02:01:00', 'Loja não cadastrada', '1009', '01', '2024-03-05 15:00:00', 99, NULL, 30, 31, 'CC', '01');
INSERT INTO CNC_DESC_PREVISAO (AProc_Id, DPRec_Sequencial, DPRec_Data_Ocorrencia, DPRec_Ocorrencia, Adm_Codigo_Admin,
    Loj_Numero_Loja_PRec, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag, PRec_Valor_Previsto, PRec_Valor_Credito) VALUES
    (1, 1, '2024-03-06 02:02:00', 'RO em duplicidade', '01', 11, 'RV9', '2024-03-05 00:00:00', '2024-04-04 00:00:00', 0, 12);
INSERT INTO CNC_DESC_AJUSTES (AProc_Id, DAj_Sequencial, DAj_Data_Ocorrencia, DAj_Ocorrencia, Adm_Codigo_Admin, Loj_Numero_Loja_Aj,
    Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Aj_Identificador, Aj_Valor_Ajuste, Mot_Codigo) VALUES
    (1, 1, '2024-03-06 02:03:00', 'Motivo desconhecido', '01', 11, 'RV1', '2024-03-05 00:00:00', '2024-04-04 00:00:00', 'AJ9', -1, 'M9');
INSERT INTO CNC_DESC_RECEBIMENTO (AProc_Id, DRec_Sequencial, DRec_Data_Ocorrencia, DRec_Ocorrencia, Adm_Codigo_Admin,
    Loj_Numero_Loja_Rec, Rec_Data_Pag, Rec_Banco, Rec_Valor_Credito) VALUES
    (1, 1, '2024-03-06 02:04:00', 'Conta não cadastrada', '01', 11, '2024-03-05 00:00:00', 1, 7);
INSERT INTO CNC_ERROS_GENERICOS (AProc_Id, EGen_Sequencial, EGen_Data_Ocorrencia, EGen_Ocorrencia) VALUES
    (1, 1, '2024-03-06 02:05:00', 'Trailer ausente');
INSERT INTO CNC_ARQUIVOS_SAIDA (ArqS_Nome_Exportacao, ArqS_Descricao, ArqS_Num_Exportador) VALUES ('CONTABIL', 'Exportação contábil', 0);
INSERT INTO CNC_Arquivos_Exportados (ArqS_Nome_Exportacao, AExp_Sequencial, AExp_Nome_Arquivo, AExp_Data_Exportacao,
    AExp_Numero_Registros) VALUES ('CONTABIL', 1, 'CONT0001.TXT', '2024-03-07 03:00:00', 1);
INSERT INTO CNC_AEXP_TRANSACAO (ArqS_Nome_Exportacao, AExp_Sequencial, Conc_Id, CParc_Numero_Parcela) VALUES ('CONTABIL', 1, 1, 0);
)sql";
};
