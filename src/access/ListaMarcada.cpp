/*
 * Helpers the registers share to build and fill `ListaMarcacao` tick lists, turning field values
 * into display text with Null as the empty text; it also holds the message shown when a lookup
 * finds no row.
 */
#include "access/ListaMarcada.h"

#include "shell/cadastro/FormCadastro.h"
#include "shell/regional/Regional.h"
#include "shell/widgets/ListaMarcacao.h"

namespace acesso {

const QString kNenhumRegistro = QStringLiteral("Nenhum registro encontrado!\r\nSe você selecionou o registro na janela "
                                               "de busca, o registro pode ter sido excluido");

ListaMarcacao* criarListaMarcada(QWidget* pai, const QString& nome, const QString& tituloTexto,
                                 const QString& tituloCodigo, int larguraTwips)
{
    auto* lista = new ListaMarcacao(tituloTexto, tituloCodigo, pai);
    lista->setObjectName(nome);
    // The width is given in twips and converted by `cadastro::twips`.
    lista->setColumnWidth(0, cadastro::twips(larguraTwips));
    return lista;
}

void adicionarLinhaMarcada(ListaMarcacao* lista, const QVariant& texto, const QVariant& codigo, bool marcada)
{
    lista->adiciona(fnTextoCampo(texto), fnTextoCampo(codigo), marcada);
}

QString fnTextoCampo(const QVariant& valor)
{
    // A non-Null value is formatted by `regional::textoValor`.
    return valor.isNull() ? QString() : regional::textoValor(valor);
}

} // namespace acesso
