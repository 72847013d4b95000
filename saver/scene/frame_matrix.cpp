// Frame matrices; see frame_matrix.h.
#include "frame_matrix.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

// Column-major: element (row, column) sits at m[column * 4 + row], so each entry of r is the sum
// over k of a(row, k) times b(k, column), and r applied to a point gives a applied to b's result.
Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[column * 4 + k];
            r.m[column * 4 + row] = sum;
        }
    return r;
}

Matrix4 PerspectiveMatrix(double fieldOfViewDegrees, double aspect, double nearPlane, double farPlane) {
    // cos / sin rather than 1 / tan: the compiler does those two in line, and the i686
    // runtime's tan is not among the functions the oldest systems are known to export.
    const double half = fieldOfViewDegrees * kPi / 360.0;
    // Cotangent of half the field of view, as gluPerspective uses. For example, 90 degrees gives
    // half = pi / 4 and f = 1.
    const double f = std::cos(half) / std::sin(half);
    Matrix4 r;
    r.m[0] = f / aspect;
    r.m[5] = f;
    // Together with m[14], depth -nearPlane maps to -1 and -farPlane to +1 after the division by
    // w. For example, z = -n gives clip z = -n and w = n.
    r.m[10] = (farPlane + nearPlane) / (nearPlane - farPlane);
    // Row 3 of column 2 puts -z into w, which is the perspective division.
    r.m[11] = -1.0;
    r.m[14] = 2.0 * farPlane * nearPlane / (nearPlane - farPlane);
    // Clears the identity's 1, so w holds only -z.
    r.m[15] = 0.0;
    return r;
}

namespace {
void Normalise(double v[3]) {
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero-length vector stays zero rather than being divided by zero.
    if (length == 0.0) return;
    for (int i = 0; i < 3; ++i) v[i] /= length;
}

void Cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}
}  // namespace

Matrix4 LookAtMatrix(double eyeX, double eyeY, double eyeZ, double centreX, double centreY, double centreZ,
                     double upX, double upY, double upZ) {
    double forward[3] = {centreX - eyeX, centreY - eyeY, centreZ - eyeZ};
    double up[3] = {upX, upY, upZ};
    Normalise(forward);
    double side[3];
    Cross(forward, up, side);
    Normalise(side);
    // Rebuilds up from the two unit vectors at right angles, side and forward, so the three axes
    // are orthogonal unit vectors even when the given up leans towards forward.
    Cross(side, forward, up);
    Matrix4 r;
    // Column i, rows 0 to 2, so side, up and -forward become the matrix's rows, as in gluLookAt.
    for (int i = 0; i < 3; ++i) {
        r.m[i * 4 + 0] = side[i];
        r.m[i * 4 + 1] = up[i];
        r.m[i * 4 + 2] = -forward[i];
    }
    Matrix4 translation;
    translation.m[12] = -eyeX;
    translation.m[13] = -eyeY;
    translation.m[14] = -eyeZ;
    // The translation is applied first: the eye moves to the origin, then the axes turn.
    return r * translation;
}

Matrix4 RotationMatrix(double degrees, double x, double y, double z) {
    double axis[3] = {x, y, z};
    Normalise(axis);
    // Rotation about a unit axis, with t = 1 - cos as in glRotatef.
    const double radians = degrees * kPi / 180.0, c = std::cos(radians), s = std::sin(radians), t = 1.0 - c;
    x = axis[0];
    y = axis[1];
    z = axis[2];
    Matrix4 r;
    // m[1] is row 1 of column 0. For example, 90 degrees about (0, 0, 1) gives m[1] = 1 and m[4] =
    // -1, so the x axis turns onto y.
    r.m[0] = x * x * t + c;
    r.m[1] = y * x * t + z * s;
    r.m[2] = x * z * t - y * s;
    r.m[4] = x * y * t - z * s;
    r.m[5] = y * y * t + c;
    r.m[6] = y * z * t + x * s;
    r.m[8] = x * z * t + y * s;
    r.m[9] = y * z * t - x * s;
    r.m[10] = z * z * t + c;
    return r;
}

// The w row reads m[3], m[7], m[11] and m[15]; for a perspective product this is -z in eye space.
ClipPoint Transform(const Matrix4& matrix, double x, double y, double z) {
    const double* m = matrix.m;
    return ClipPoint{m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                     m[2] * x + m[6] * y + m[10] * z + m[14], m[3] * x + m[7] * y + m[11] * z + m[15]};
}
