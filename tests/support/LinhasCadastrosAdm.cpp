/*
 * Returns the rows of the administrator registers as one SQL statement per table. Each table comes
 * after the tables whose codes its rows name: acquirers and products before administrators,
 * administrators and stores before product links, external codes, POS rentals and reasons, and
 * adjustment types before reasons.
 */
#include "support/LinhasCadastrosAdm.h"

QStringList linhasCadastrosAdm()
{
    // The quotes are part of the value, so each %1 becomes a complete SQL literal. QString::arg
    // fills every %1 in a statement, so one call stamps all of its rows.
    const QString dh = QStringLiteral("'2024-03-01 08:00:00'");
    // Some tables get no Data_Hora_Altr here: the adjustment types, product links, external codes
    // and the login. DB is the one product with 'T' and 1 in its revenue-type and payment columns.
    // A1 gets a second external code, X9. B2's product link has an empty Prod_Admin_Inf, not NULL.
    // Its reason M02 uses type AL, as A1's M01 does. The rental CT-200 carries 1234.56, a value
    // with both thousands and cents.
    return {
        QStringLiteral("INSERT INTO CNC_ACQUIRER (Acq_Codigo_Acquirer, Acq_Nome_Van, Data_Hora_Altr) VALUES "
                       "('01', 'VANSUL', %1), ('02', 'VANNORTE', %1), ('03', 'VANLESTE', %1)")
            .arg(dh),
        QStringLiteral("INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto, Prod_Descricao_Produto, Prod_Tipo_Receita, "
                       "Prod_Int_CPag, Data_Hora_Altr) VALUES ('CR', 'Credito', 'Cartão de crédito', '', 0, %1), "
                       "('DB', 'Debito', NULL, 'T', 1, %1), ('PX', 'Pix', NULL, '', 0, %1)")
            .arg(dh),
        QStringLiteral("INSERT INTO CNC_TIPO_AJUSTE (TA_Codigo, TA_Descricao) VALUES ('AL', 'Aluguel de POS'), "
                       "('TX', 'Tarifas'), ('ZZ', 'Diversos')"),
        QStringLiteral("INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora, adm_Contato, "
                       "Acq_Codigo_Acquirer, Adm_Elapsed_Time, Adm_Hora_Corte, Prod_Codigo, Adm_Resto_Parcelamento, "
                       "Adm_Horario_Verao, EST_Sigla, Data_Hora_Altr) VALUES "
                       "('A1', 'Alfacard', 'Rui', '01', 2, 930, 'CR', 'P', 'S', 'SP', %1), "
                       "('B2', 'Betacard', NULL, '02', 1, NULL, NULL, 'U', 'N', 'RJ', %1), "
                       "('C3', 'Gamacard', 'Lia', '02', 3, 1800, 'DB', 'U', 'N', 'MG', %1)")
            .arg(dh),
        QStringLiteral("INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Data_Hora_Altr) VALUES "
                       "(1, 'Loja Centro', %1), (2, 'Loja Norte', %1)")
            .arg(dh),
        QStringLiteral("INSERT INTO CNC_PRODUTO_ADMIN (Adm_Codigo_Admin, Prod_Codigo, Prod_Admin_Inf) VALUES "
                       "('A1', 'CR', 'Visa'), ('A1', 'DB', 'Elo'), ('B2', 'DB', '')"),
        QStringLiteral("INSERT INTO CNC_ADMIN_EXTERNA (AExt_Adm_Codigo_Externo, Adm_Codigo_Admin) VALUES "
                       "('EXT-A1', 'A1'), ('EXT-B2', 'B2'), ('X9', 'A1')"),
        QStringLiteral("INSERT INTO CNC_ALUGUEL_POS (Adm_Codigo_Admin, Loj_Numero_Loja, APOS_Numero_Contrato, "
                       "APOS_Quantidade_POS, APOS_Valor_Unitario, Data_Hora_Altr) VALUES "
                       "('A1', 1, 'CT-100', 3, 45.5, %1), ('B2', 2, 'CT-200', 1, 1234.56, %1)")
            .arg(dh),
        QStringLiteral("INSERT INTO CNC_MOTIVO_AJUSTE (Adm_Codigo_Admin, Mot_Codigo, Mot_Descricao, TA_Codigo, "
                       "Data_Hora_Altr) VALUES ('A1', 'M01', 'Tarifa de aluguel', 'AL', %1), "
                       "('B2', 'M02', 'Estorno', 'AL', %1), ('A1', 'M03', 'Sem uso', 'TX', %1)")
            .arg(dh),
        QStringLiteral("INSERT INTO CNC_Usuario_Admin (usu_nome_usuario, Adm_Codigo_Admin) VALUES ('ana', 'A1')"),
    };
}
