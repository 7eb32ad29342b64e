#include "access/ListaMarcada.h"

#include "shell/cadastro/FormCadastro.h"
#include "shell/regional/Regional.h"

#include <QTreeWidget>

namespace acesso {

const QString kNenhumRegistro = QStringLiteral("Nenhum registro encontrado!\r\nSe você selecionou o registro na janela "
                                               "de busca, o registro pode ter sido excluido");

QTreeWidget* criarListaMarcada(QWidget* pai, const QString& nome, const QString& tituloTexto,
                               const QString& tituloCodigo, int larguraTwips)
{
    auto* lista = new QTreeWidget(pai);
    lista->setObjectName(nome);
    lista->setRootIsDecorated(false);
    lista->setColumnCount(2);
    lista->setHeaderLabels({tituloTexto, tituloCodigo});
    lista->setColumnWidth(0, cadastro::twips(larguraTwips));
    lista->setColumnHidden(1, true);
    return lista;
}

void adicionarLinhaMarcada(QTreeWidget* lista, const QVariant& texto, const QVariant& codigo, bool marcada)
{
    auto* linha = new QTreeWidgetItem(lista, {fnTextoCampo(texto), fnTextoCampo(codigo)});
    linha->setFlags(linha->flags() | Qt::ItemIsUserCheckable);
    linha->setCheckState(0, marcada ? Qt::Checked : Qt::Unchecked);
}

QString fnTextoCampo(const QVariant& valor)
{
    return valor.isNull() ? QString() : regional::textoValor(valor);
}

} // namespace acesso
