// Files dropped on the main window are opened as the drawing, as File Open would.
#pragma once

class QMainWindow;

void AcceptDroppedFiles(QMainWindow* window);
