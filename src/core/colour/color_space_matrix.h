#pragma once
// A 3x3 colour-space matrix as three rows of three doubles. Rows are copied in and out, so a caller
// editing what it got back never changes the model, and vice versa.

#include <array>
#include <vector>

class ColorSpaceMatrix {
public:
    using Rows = std::vector<std::vector<double>>;

    // Takes the first three values of each of the first three rows; anything missing stays 0.
    explicit ColorSpaceMatrix(const Rows &rows)
    {
        for (std::size_t i = 0; i < rows.size() && i < 3; ++i)
            for (std::size_t j = 0; j < rows[i].size() && j < 3; ++j)
                _rows[i][j] = rows[i][j];
    }

    Rows matrix() const
    {
        Rows copy;
        for (const auto &row : _rows)
            copy.emplace_back(row.begin(), row.end());
        return copy;
    }

private:
    std::array<std::array<double, 3>, 3> _rows{};
};
