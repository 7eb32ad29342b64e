#pragma once

#include <QBrush>
#include <QIcon>
#include <QPixmap>

// The program's pictures, drawn at run time so the program carries no image files: the
// icon, the login banner, the main window's background, the About picture and the
// pictures of the icon buttons.
QIcon fnIconePrograma();
QPixmap fnBannerLogin(int largura, int altura);
// One gradient from the top of the area to its bottom, in the area's own coordinates: a
// part of it repainted alone shows what the whole shows there.
QBrush fnFundoMDI(int altura);
QPixmap fnFiguraSobre(int lado);

// A magnifying glass (Localizar), a plus sign (Adicionar) and a printer (Imprimir).
QIcon fnIconeLocalizar();
QIcon fnIconeAdicionar();
QIcon fnIconeImprimir();
