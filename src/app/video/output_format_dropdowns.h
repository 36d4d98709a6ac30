#pragma once
// The three output-format choices of the return path, each a bound menu under the segment its
// owner places it in ("colorspace", "chroma_subsampling", "bit_depth").

#include "binding/osc_dropdown.h"

class ColorspaceDropdown : public OscDropdown {
    Q_OBJECT
public:
    explicit ColorspaceDropdown(QWidget *parent = nullptr);
};

class ChromaSubsamplingDropdown : public OscDropdown {
    Q_OBJECT
public:
    explicit ChromaSubsamplingDropdown(QWidget *parent = nullptr);
};

class BitDepthDropdown : public OscDropdown {
    Q_OBJECT
public:
    explicit BitDepthDropdown(QWidget *parent = nullptr);
};
