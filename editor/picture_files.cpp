/*
 * Supplies the picture open dialog's filter as one string, in which captions and pattern lists
 * alternate, separated by bars.
 */
#include "editor/picture_files.h"

namespace pendra {

QString PictureOpenFilter()
{
    // The first entry names its patterns twice, in caption and list, so a new format belongs in
    // both.
    return QStringLiteral(
        "すべての画像 (*.jpeg;*.jpg;*.bmp;*.ico;*.emf;*.wmf;*.png;*.gif;*.webp;*.tif;*.tiff;*.svg)|"
        "*.jpeg;*.jpg;*.bmp;*.ico;*.emf;*.wmf;*.png;*.gif;*.webp;*.tif;*.tiff;*.svg|"
        "すべてのﾌｧｲﾙ (*.jpeg;*.jpg;*.bmp;*.ico;*.emf;*.wmf)|*.jpeg;*.jpg;*.bmp;*.ico;*.emf;*.wmf|"
        "JPEG Image File (*.jpeg)|*.jpeg|JPEG Image File (*.jpg)|*.jpg|ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp|"
        "ｱｲｺﾝ (*.ico)|*.ico|ｴﾝﾊﾝｽ ﾒﾀﾌｧｲﾙ (*.emf)|*.emf|ﾒﾀﾌｧｲﾙ (*.wmf)|*.wmf|"
        "PNG 画像 (*.png)|*.png|GIF 画像 (*.gif)|*.gif|WebP 画像 (*.webp)|*.webp|"
        "TIFF 画像 (*.tif;*.tiff)|*.tif;*.tiff|SVG 画像 (*.svg)|*.svg");
}

}  // namespace pendra
