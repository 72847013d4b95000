// The matrices a frame is drawn with, computed as OpenGL 1.1 and GLU compute them
// (gluPerspective, gluLookAt, glRotatef), so that the renderer can tell where on the
// screen something will land without asking the driver. Column-major, as OpenGL stores
// them. Portable.
#pragma once

struct Matrix4 {
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // identity
};

// a * b: b is applied first, as glMultMatrix applies it after a.
Matrix4 operator*(const Matrix4& a, const Matrix4& b);

Matrix4 PerspectiveMatrix(double fieldOfViewDegrees, double aspect, double nearPlane, double farPlane);
Matrix4 LookAtMatrix(double eyeX, double eyeY, double eyeZ, double centreX, double centreY, double centreZ,
                     double upX, double upY, double upZ);
// A turn of `degrees` about the axis (x, y, z), which need not be of unit length.
Matrix4 RotationMatrix(double degrees, double x, double y, double z);

// The clip coordinates of the point (x, y, z, 1).
struct ClipPoint {
    double x, y, z, w;
};
ClipPoint Transform(const Matrix4& matrix, double x, double y, double z);
