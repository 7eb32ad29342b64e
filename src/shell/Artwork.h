#pragma once

#include <QBrush>
#include <QIcon>
#include <QPixmap>

// The program's pictures, drawn at run time so the program carries no image files: the
// icon, the login banner, the main window's background and the About picture.
QIcon fnIconePrograma();
QPixmap fnBannerLogin(int largura, int altura);
QBrush fnFundoMDI();
QPixmap fnFiguraSobre(int lado);
