// What the online-gallery download needs of the document area and the web dialogs; the main
// window provides it (MyNetworkrequest::setDocumentArea). Every call but importVector runs on
// the GUI thread.
#pragma once

#include <QString>

class GalleryDocumentArea {
public:
    virtual ~GalleryDocumentArea() = default;

    // Number of document scenes, the start page's included.
    virtual int documentCount() const = 0;
    // Opens the project document at path in a new tab; an empty path makes a new document.
    virtual void openDocument(const QString& path) = 0;
    // Imports the picture into the current document at (0, 0) and selects it.
    virtual bool importPicture(const QString& path) = 0;
    // Imports the vector file into the current document at (0, 0); runs on a worker thread
    // while a waiting dialog is shown.
    virtual bool importVector(const QString& path) = 0;
    // After importVector, back on the GUI thread: let the scene re-read its document (and
    // unblock its signals when the import failed) and the object list add the new shapes.
    virtual void vectorImportEnded(bool imported) = 0;
    virtual void closeOnlineGallery() = 0;
    virtual void closeAiPainting() = 0;
};
