/*
 * Makes a QFileDialog show its size, date and kind columns in French, and fits those columns to
 * their new text. dialogueEnFrancais puts a pass-through proxy over the dialog's QFileSystemModel.
 * The proxy rewrites only the display text of those three columns, using the default QLocale. The
 * function also finds the dialog's tree view and file model by lookup; if either is missing, the
 * proxy is still set but the columns are not resized.
 */
#include "dialoguefichiers.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace {

// The dialog's files as Qt shows them, with sizes, dates and kinds in French.
class FichiersEnFrancais : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* fichiers = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Every other role, and any source that is not a QFileSystemModel, passes through
        // unchanged.
        if (role != Qt::DisplayRole || !fichiers)
            return QIdentityProxyModel::data(index, role);
        // The file model's isDir, size, lastModified and fileInfo take its own indexes, not the
        // proxy's.
        const QModelIndex source = mapToSource(index);
        const QLocale francais; // the program's locale
        // A folder's size cell keeps Qt's own text. A file's size is shown in base-1024 units with
        // one decimal and the locale's decimal separator.
        if (index.column() == ColonneTaille && !fichiers->isDir(source))
            return francais.formattedDataSize(fichiers->size(source), 1,
                                              QLocale::DataSizeTraditionalFormat);
        if (index.column() == ColonneDate)
            return francais.toString(fichiers->lastModified(source), QLocale::ShortFormat);
        if (index.column() == ColonneType)
            return genre(*fichiers, source);
        return QIdentityProxyModel::data(index, role);
    }

private:
    // QFileSystemModel's columns.
    static constexpr int ColonneTaille = 1, ColonneType = 2, ColonneDate = 3;

    // Qt's translation has no kinds of file: "Folder", "txt File".
    static QString genre(const QFileSystemModel& fichiers, const QModelIndex& source) {
        // The suffix is only what follows the last dot: "photo.jpg" gives "Fichier jpg",
        // "archive.tar.gz" gives "Fichier gz", and "LISEZMOI" gives "Fichier".
        if (fichiers.isDir(source))
            return QStringLiteral("Dossier");
        const QString suffixe = fichiers.fileInfo(source).suffix();
        return suffixe.isEmpty() ? QStringLiteral("Fichier")
                                 : QStringLiteral("Fichier %1").arg(suffixe);
    }
};

} // namespace

void dialogueEnFrancais(QFileDialog& dialogue) {
    // The dialog is the proxy's parent, so the proxy is deleted along with it.
    dialogue.setProxyModel(new FichiersEnFrancais(&dialogue));
    auto* vue = dialogue.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* fichiers = dialogue.findChild<QFileSystemModel*>();
    if (!vue || !fichiers)
        return;
    // This runs each time a directory finishes loading, so the columns fit the French text of each
    // listing shown. Using vue as the context ends the connection if the view is destroyed.
    QObject::connect(fichiers, &QFileSystemModel::directoryLoaded, vue, [vue] {
        for (int c = 0; c < vue->header()->count(); ++c)
            vue->resizeColumnToContents(c);
    });
}
