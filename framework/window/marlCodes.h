// Names for the numbers that the component calls take: text placement, cursors, question boxes
// and their answers. The values are the codes stored layouts and callers already use.
#pragma once

// setAlignment and drawText: where a text sits in its box.
enum marlAlign : int {
    AlignLeft = 0,
    AlignCentreTop = 1, // centred, on the box's first line
    AlignRight = 2,
    AlignCentreBottom = 3, // centred, on the box's last line
    AlignCentre = 4,
};

// setCursor.
enum marlCursorKind : int {
    CursorArrow = 1,
    CursorMove = 2,
    CursorHand = 3,
    CursorWait = 4,
    CursorSizeNwse = 5,
    CursorSizeNs = 6,
    CursorSizeNesw = 7,
    CursorSizeWe = 8,
};

// askQuestion's button sets; any other kind asks Yes/No.
enum marlQuestionKind : int {
    QuestionYesNo = 5,
    QuestionYesNoCancel = 6,
    QuestionOkCancel = 7,
};

// askQuestion's answers; AnswerOther is Cancel, a closed box or a box that could not be shown.
enum marlAnswer : int {
    AnswerYes = 1,
    AnswerNo = 2,
    AnswerOk = 3,
    AnswerOther = 4,
};
