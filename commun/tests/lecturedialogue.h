// What a file dialog shows, read by a test while the dialog is up.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMap>
#include <QStringList>
#include <QTimer>
#include <QTreeView>

#include <functional>

struct LectureDialogue {
    // Each of the first two rows by name: its size, kind and date as shown.
    QMap<QString, QStringList> lignes;
    // Each shown text narrower than its column.
    bool textesLarges = false;
    // Each column at least as wide as its header asks.
    bool entetesLarges = false;
};

// Reads the next modal file dialog once it lists two rows, then rejects it.
// Called before the code that opens the dialog; `lecture` is filled when that
// code returns.
inline void lireLeProchainDialogue(QObject* contexte, LectureDialogue& lecture) {
    auto regarder = std::make_shared<std::function<void()>>();
    *regarder = [contexte, &lecture, regarder] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* vue = d ? d->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
        if (!vue || vue->model()->rowCount(vue->rootIndex()) < 2) {
            QTimer::singleShot(50, contexte, *regarder);
            return;
        }
        QCoreApplication::processEvents();
        lecture.textesLarges = lecture.entetesLarges = true;
        for (int r = 0; r < 2; ++r) {
            QStringList l;
            for (int c = 1; c < 4; ++c) {
                const QString t = vue->model()->index(r, c, vue->rootIndex()).data().toString();
                l << t;
                lecture.textesLarges = lecture.textesLarges && vue->fontMetrics().horizontalAdvance(
                                                                   t) < vue->columnWidth(c);
            }
            lecture.lignes[vue->model()->index(r, 0, vue->rootIndex()).data().toString()] = l;
        }
        for (int c = 1; c < 4; ++c)
            lecture.entetesLarges =
                lecture.entetesLarges && vue->header()->sectionSizeHint(c) <= vue->columnWidth(c);
        d->reject();
    };
    QTimer::singleShot(0, contexte, *regarder);
}
