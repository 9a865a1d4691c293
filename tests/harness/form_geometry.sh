# shellcheck shell=bash
# Written by tests/harness/form_geometry.cpp from the program's own windows; do not edit:
# the harness_form_geometry test fails when it is out of date and gives the command that
# writes it again. The main window's title and content area, and each control's kind,
# left, top, width and height, in layout units (96 per inch); the about window's title
# and hand-over period (ms), and the message boxes' title.
FORM_TITLE="Random Number Generator"
FORM_WIDTH=480
FORM_HEIGHT=540
ABOUT_TITLE="Untitled"
ABOUT_HANDOVER_MS=4000
MESSAGE_TITLE="Vardelume"
declare -gA FORM_CONTROL=(
    [GroupBox1]="GroupBox 25 110 126 74"
    [UBtn]="RadioButton 45 135 100 20"
    [GBtn]="RadioButton 45 155 100 20"
    [lowTxt]="Label 25 244 70 20"
    [highTxt]="Label 25 274 70 20"
    [CalcBtn]="PushButton 25 480 100 40"
    [LowFld]="TextField 100 244 80 20"
    [HighFld]="TextField 100 274 80 20"
    [StaticText4]="Label 330 107 110 20"
    [RandomFld]="TextArea 330 128 110 325"
    [cTxt]="Label 125 32 274 16"
    [Canvas1]="Canvas 125 13 274 26"
    [Canvas2]="Canvas 25 6 64 64"
    [repsFld]="TextField 225 128 65 20"
    [Rectangle1]="Rectangle 118 63 292 5"
    [gText]="Label 25 188 154 34"
    [StaticText5]="Label 225 107 65 20"
    [Canvas3]="Canvas 225 480 20 39"
    [ClearBtn]="PushButton 351 480 100 40"
    [uText]="Label 25 188 154 34"
)
