// The picture of an action in a bar or menu a start does not show: read from the theme (and
// scaled) the first time something draws or asks for it, not while the window is being built. It
// is not null, so the action counts as one with a picture from the start.
#pragma once

#include "foundation/themeResources.h"

#include <QIcon>
#include <QIconEngine>
#include <QPainter>

class PictureOnFirstUse : public QIconEngine {
public:
    // A theme picture's path, scaled into a square of `side` pixels.
    PictureOnFirstUse(QString path, int side) : m_path(std::move(path)), m_side(side) {}

    static QIcon icon(const QString& path, int side) { return QIcon(new PictureOnFirstUse(path, side)); }
    // A theme picture's path, at the sizes the file holds (as QIcon(path) reads it).
    static QIcon icon(const QString& path) { return QIcon(new PictureOnFirstUse(path, 0)); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        picture().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return picture().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return picture().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) const override
    {
        return picture().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new PictureOnFirstUse(*this); }
    void virtual_hook(int id, void* data) override
    {
        if (id == QIconEngine::ScaledPixmapHook) {
            auto* arg = static_cast<QIconEngine::ScaledPixmapArgument*>(data);
            arg->pixmap = picture().pixmap(arg->size, arg->mode, arg->state);
            return;
        }
        QIconEngine::virtual_hook(id, data);
    }

private:
    const QIcon& picture() const
    {
        if (m_picture.isNull())
            m_picture = m_side > 0 ? ternvale::createScaledIcon(m_side, m_side, m_path) : QIcon(m_path);
        return m_picture;
    }

    QString m_path;
    int m_side;
    mutable QIcon m_picture;
};
