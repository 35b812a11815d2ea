// Where a picture's data ends, for the formats whose decoders would read on past it, and a device that
// stops there.
#pragma once

#include <QIODevice>

namespace teselario {

// The offset just past the end marker, or -1 when the data stops before it (a cut-off file). Segments
// are stepped over by their lengths; only the coded data of the scans is read, in blocks, so a walk reads
// at most one block past the end marker and never what follows.
qint64 FinDeJpeg(QIODevice& origen);

// The offset just past a GIF's trailer, its blocks stepped over by their lengths, or -1 when none is
// found (the decoder then judges the file whole, as it always did).
qint64 FinDeGif(QIODevice& origen);

// The first `fin` bytes of another device, and nothing after them: a decoder that reads ahead, or reads
// everything it is given, still stops at the picture's end.
class DispositivoAcotado : public QIODevice {
public:
    DispositivoAcotado(QIODevice& origen, qint64 fin);
    bool isSequential() const override { return false; }
    qint64 size() const override { return fin_; }

protected:
    qint64 readData(char* datos, qint64 maximo) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& origen_;
    qint64 fin_;
};

} // namespace teselario
