{ Operations the program needs of the 3D engine beyond those of the engine's
  own C library: the engine version, saving the loaded scene, touch and
  mouse-drag modes, navigation input shortcuts, typed node field updates and
  whether the GL in use can draw shadow maps.

  Compiled into libcastleengine.so together with the engine's library
  (scripts/build-engine.sh adds this unit to it and exports these
  operations). The engine's library keeps its window, viewport and touch
  navigation in globals of its own; this unit finds them again through
  Application.MainWindow, which the library sets when it opens its window.

  Every operation catches what the engine raises, so nothing crosses the
  C boundary; without an open window or a loaded scene it does nothing. }
unit vellomar_engine_extras;

{$mode objfpc}{$H+}
{ The engine library keeps its scene and navigation in the classes the engine
  now calls deprecated; we have to reach the same objects. }
{$warn SYMBOL_DEPRECATED OFF}

interface

uses CTypes;

procedure CGE_GetCastleEngineVersion(szBuffer: PChar; nBufSize: cInt32); cdecl;
procedure CGE_SaveSceneToFile(szFile: PChar; eFormat: cInt32); cdecl;
procedure CGE_SetAutoTouchInterface(bAutomaticTouchInterface: cBool); cdecl;
procedure CGE_SetNavigationInputShortcut(eInput, eKey1, eKey2, eMouseButton,
  eMouseWheel: cInt32); cdecl;
procedure CGE_SetWalkNavigationMouseDragMode(eMode: cInt32); cdecl;
procedure CGE_SetNodeFieldValue_SFBool(szNodeName, szFieldName: PChar;
  bValue: cBool); cdecl;
procedure CGE_SetNodeFieldValue_SFInt32(szNodeName, szFieldName: PChar;
  nValue: cInt32); cdecl;
procedure CGE_SetNodeFieldValue_SFVec3f(szNodeName, szFieldName: PChar;
  fX, fY, fZ: cFloat); cdecl;
procedure CGE_SetNodeFieldValue_MFVec3f(szNodeName, szFieldName: PChar;
  pValues: pcfloat; nCount: cInt32); cdecl;
{ Exported as CGE_MoveToViewpoint in place of the engine library's own, whose
  viewport no longer follows a newly bound viewpoint: the camera stayed where
  it was. }
procedure VellomarMoveToViewpoint(iViewpointIdx: cInt32; bAnimated: cBool); cdecl;
{ Points the Pascal run-time library's environment at the C library's
  environment of this moment. The run-time library keeps the environment
  array it was given when the library was loaded; a later setenv in the
  program can move that array and free the old one, and the engine's next
  look at an environment variable then reads freed memory. }
procedure CGE_VellomarSyncEnvironment; cdecl;
{ Whether the OpenGL of the open window can draw shadow maps (it needs depth
  textures); true while no window is open, since nothing is known against it
  then. }
function CGE_CanDrawShadowMaps: cBool; cdecl;
{ Turns the shadow maps of the loaded scene on or off. Off, the scene's
  shadow-casting lights still light it, without shadows: what a GL that
  cannot draw them needs, as the engine's frame of a scene with them then
  comes out plain magenta. }
procedure CGE_SetSceneShadowMaps(bEnabled: cBool); cdecl;

implementation

uses SysUtils, Classes, CastleUtils, CastleLog, CastleVectors, CastleTriangles,
  CastleGLUtils, CastleKeysMouse, CastleInputs, CastleUIControls, CastleCameras,
  CastleWindow, CastleViewport, CastleScene, CastleShapes, X3DNodes, X3DFields,
  X3DLoad;

var
  LibcEnviron: PPChar; external 'c' name 'environ';

procedure CGE_VellomarSyncEnvironment; cdecl;
begin
  envp := LibcEnviron;
end;


{ ---- Finding the library's objects ---------------------------------------- }

function FindViewport: TCastleAutoNavigationViewport;
var
  I: Integer;
begin
  Result := nil;
  if Application.MainWindow = nil then Exit;
  for I := 0 to Application.MainWindow.Controls.Count - 1 do
    if Application.MainWindow.Controls[I] is TCastleAutoNavigationViewport then
      Exit(TCastleAutoNavigationViewport(Application.MainWindow.Controls[I]));
end;

function FindTouchNavigation(const Viewport: TCastleViewport): TCastleTouchNavigation;
var
  I: Integer;
begin
  Result := nil;
  if Viewport = nil then Exit;
  for I := 0 to Viewport.ControlsCount - 1 do
    if Viewport.Controls[I] is TCastleTouchNavigation then
      Exit(TCastleTouchNavigation(Viewport.Controls[I]));
end;

function FindMainScene: TCastleScene;
var
  Viewport: TCastleViewport;
begin
  Result := nil;
  Viewport := FindViewport;
  if (Viewport <> nil) and (Viewport.Items.MainScene <> nil) then
    Result := Viewport.Items.MainScene as TCastleScene;
end;

{ The field of a DEF-named node of the loaded scene, or nil when the scene,
  the node or the field is not there: the program switches nodes by name
  and tolerates a scene without them. }
function FindField(szNodeName, szFieldName: PChar): TX3DField;
var
  Scene: TCastleScene;
  Node: TX3DNode;
begin
  Result := nil;
  Scene := FindMainScene;
  if (Scene = nil) or (Scene.RootNode = nil) or (szNodeName = nil) or
     (szFieldName = nil) then
    Exit;
  Node := Scene.RootNode.FindNode(TX3DNode, StrPas(szNodeName), [fnNilOnMissing]);
  if Node <> nil then
    Result := Node.Field(StrPas(szFieldName));
end;

{ ---- Information ---------------------------------------------------------- }

procedure CGE_GetCastleEngineVersion(szBuffer: PChar; nBufSize: cInt32); cdecl;
begin
  try
    if (szBuffer = nil) or (nBufSize <= 0) then Exit;
    StrPLCopy(szBuffer, CastleEngineVersion, nBufSize - 1);
  except
    on E: TObject do WritelnWarning('Vellomar', ExceptMessage(E));
  end;
end;

{ ---- Shadows ------------------------------------------------------------- }

function CGE_CanDrawShadowMaps: cBool; cdecl;
begin
  Result := true;
  try
    if GLFeatures <> nil then
      Result := GLFeatures.TextureDepth;
  except
    on E: TObject do WritelnWarning('Vellomar', ExceptMessage(E));
  end;
end;

procedure CGE_SetSceneShadowMaps(bEnabled: cBool); cdecl;
var
  Scene: TCastleScene;
begin
  try
    Scene := FindMainScene;
    if Scene <> nil then
      Scene.ShadowMaps := bEnabled;
  except
    on E: TObject do WritelnWarning('Vellomar', ExceptMessage(E));
  end;
end;

{ ---- Saving the scene ----------------------------------------------------- }

type
  { Writes the scene's triangles, in world coordinates, as ASCII STL. }
  TStlWriter = class
    Output: TStream;
    procedure Line(const S: String);
    procedure AddTriangle(Shape: TObject; const Position: TTriangle3;
      const Normal: TTriangle3; const TexCoord: TTriangle4; const Face: TFaceIndex);
  end;

procedure TStlWriter.Line(const S: String);
var
  Bytes: String;
begin
  Bytes := S + #10;
  Output.WriteBuffer(Bytes[1], Length(Bytes));
end;

procedure TStlWriter.AddTriangle(Shape: TObject; const Position: TTriangle3;
  const Normal: TTriangle3; const TexCoord: TTriangle4; const Face: TFaceIndex);
var
  N: TVector3;
  I: Integer;
begin
  if not Position.IsValid then Exit;
  N := Position.Normal;
  Line(FormatDot('facet normal %g %g %g', [N.X, N.Y, N.Z]));
  Line('outer loop');
  for I := 0 to 2 do
    Line(FormatDot('vertex %g %g %g',
      [Position.Data[I].X, Position.Data[I].Y, Position.Data[I].Z]));
  Line('endloop');
  Line('endfacet');
end;

procedure SaveSceneStl(const Scene: TCastleScene; const FileName: String);
var
  Writer: TStlWriter;
  Shapes: TShapeList;
  Shape: TShape;
  Temp: String;
begin
  { Written beside the target and renamed at the end, so a failure leaves
    an existing file as it was. }
  Temp := FileName + '.part';
  Writer := TStlWriter.Create;
  try
    Writer.Output := TFileStream.Create(Temp, fmCreate);
    try
      Writer.Line('solid vellomar');
      Shapes := Scene.Shapes.TraverseList(true, true);
      for Shape in Shapes do
        Shape.Triangulate(@Writer.AddTriangle);
      Writer.Line('endsolid vellomar');
    finally
      FreeAndNil(Writer.Output);
    end;
  except
    FreeAndNil(Writer);
    DeleteFile(Temp);
    raise;
  end;
  FreeAndNil(Writer);
  if FileExists(FileName) and not DeleteFile(FileName) then
  begin
    DeleteFile(Temp);
    raise Exception.CreateFmt('Cannot replace %s', [FileName]);
  end;
  if not RenameFile(Temp, FileName) then
  begin
    DeleteFile(Temp);
    raise Exception.CreateFmt('Cannot write %s', [FileName]);
  end;
end;

procedure CGE_SaveSceneToFile(szFile: PChar; eFormat: cInt32); cdecl;
var
  Scene: TCastleScene;
  FileName, Ext: String;
begin
  { eFormat 4: the format follows the file's extension; no other value is
    used by the program, and all are read that way. }
  try
    Scene := FindMainScene;
    if (Scene = nil) or (Scene.RootNode = nil) or (szFile = nil) then Exit;
    FileName := StrPas(szFile);
    if FileName = '' then Exit;
    Ext := LowerCase(ExtractFileExt(FileName));
    if Ext = '.stl' then
      SaveSceneStl(Scene, FileName)
    else
      { .x3d in the XML encoding, .x3dv and .wrl in the classic one }
      SaveNode(Scene.RootNode, FileName, 'Vellomar');
  except
    on E: TObject do WritelnWarning('Vellomar', ExceptMessage(E));
  end;
end;

{ ---- Touch and navigation ------------------------------------------------- }

procedure CGE_SetAutoTouchInterface(bAutomaticTouchInterface: cBool); cdecl;
var
  Touch: TCastleTouchNavigation;
begin
  try
    Touch := FindTouchNavigation(FindViewport);
    if Touch <> nil then
      Touch.AutoTouchInterface := bAutomaticTouchInterface;
  except
    on E: TObject do WritelnWarning('Vellomar', ExceptMessage(E));
  end;
end;

procedure CGE_SetWalkNavigationMouseDragMode(eMode: cInt32); cdecl;
var
  Viewport: TCastleAutoNavigationViewport;
  Walk: TCastleWalkNavigation;
begin
  try
    if (eMode < Ord(Low(TMouseDragMode))) or (eMode > Ord(High(TMouseDragMode))) then Exit;
    Viewport := FindViewport;
    if Viewport = nil then Exit;
    Walk := Viewport.WalkNavigation(false);
    if Walk <> nil then
      Walk.MouseDragMode := TMouseDragMode(eMode);
  except
    on E: TObject do WritelnWarning('Vellomar', ExceptMessage(E));
  end;
end;

{ Navigation inputs by number: 0 to 15 and 17, 18 walk and fly, 32 to 34
  examine. }
function FindInput(const Viewport: TCastleAutoNavigationViewport;
  const Input: Integer): TInputShortcut;
var
  Walk: TCastleWalkNavigation;
  Examine: TCastleExamineNavigation;
begin
  Result := nil;
  if Input < 32 then
  begin
    Walk := Viewport.WalkNavigation(false);
    if Walk = nil then Exit;
    case Input of
      0: Result := Walk.Input_Forward;
      1: Result := Walk.Input_Backward;
      2: Result := Walk.Input_LeftRotate;
      3: Result := Walk.Input_RightRotate;
      4: Result := Walk.Input_LeftStrafe;
      5: Result := Walk.Input_RightStrafe;
      6: Result := Walk.Input_UpRotate;
      7: Result := Walk.Input_DownRotate;
      8: Result := Walk.Input_IncreasePreferredHeight;
      9: Result := Walk.Input_DecreasePreferredHeight;
      10: Result := Walk.Input_GravityUp;
      11: Result := Walk.Input_MoveSpeedInc;
      12: Result := Walk.Input_MoveSpeedDec;
      13: Result := Walk.Input_Run;
      17: Result := Walk.Input_Jump;
      18: Result := Walk.Input_Crouch;
    end;
  end else
  begin
    Examine := Viewport.ExamineNavigation(false);
    if Examine = nil then Exit;
    case Input of
      32: Result := Examine.Input_Move;
      33: Result := Examine.Input_Rotate;
      34: Result := Examine.Input_Zoom;
    end;
  end;
end;

procedure CGE_SetNavigationInputShortcut(eInput, eKey1, eKey2, eMouseButton,
  eMouseWheel: cInt32); cdecl;
var
  Viewport: TCastleAutoNavigationViewport;
  Shortcut: TInputShortcut;
  Button: TCastleMouseButton;
begin
  try
    if (eKey1 < Ord(Low(TKey))) or (eKey1 > Ord(High(TKey))) or
       (eKey2 < Ord(Low(TKey))) or (eKey2 > Ord(High(TKey))) or
       (eMouseButton < 0) or (eMouseButton > Ord(High(TCastleMouseButton)) + 1) or
       (eMouseWheel < Ord(Low(TMouseWheelDirection))) or
       (eMouseWheel > Ord(High(TMouseWheelDirection))) then
      Exit;
    Viewport := FindViewport;
    if Viewport = nil then Exit;
    Shortcut := FindInput(Viewport, eInput);
    if Shortcut = nil then Exit;
    { mouse button 0: none; 1 left, 2 middle, 3 right }
    if eMouseButton > 0 then
      Button := TCastleMouseButton(eMouseButton - 1)
    else
      Button := buttonLeft;
    Shortcut.Assign(TKey(eKey1), TKey(eKey2), '', eMouseButton > 0, Button,
      TMouseWheelDirection(eMouseWheel));
  except
    on E: TObject do WritelnWarning('Vellomar', ExceptMessage(E));
  end;
end;

procedure VellomarMoveToViewpoint(iViewpointIdx: cInt32; bAnimated: cBool); cdecl;
var
  Viewport: TCastleAutoNavigationViewport;
begin
  try
    Viewport := FindViewport;
    if (Viewport = nil) or (Viewport.Items.MainScene = nil) then Exit;
    { The camera follows the bound viewpoint only with AutoCamera; the
      library's scene loading assigns the first camera itself. }
    Viewport.AutoCamera := true;
    Viewport.Items.MainScene.MoveToViewpoint(iViewpointIdx, bAnimated);
  except
    on E: TObject do WritelnWarning('Vellomar', ExceptMessage(E));
  end;
end;

{ ---- Node fields ---------------------------------------------------------- }

procedure CGE_SetNodeFieldValue_SFBool(szNodeName, szFieldName: PChar;
  bValue: cBool); cdecl;
var
  Field: TX3DField;
begin
  try
    Field := FindField(szNodeName, szFieldName);
    if Field is TSFBool then
      TSFBool(Field).Send(Boolean(bValue));
  except
    on E: TObject do WritelnWarning('Vellomar', ExceptMessage(E));
  end;
end;

procedure CGE_SetNodeFieldValue_SFInt32(szNodeName, szFieldName: PChar;
  nValue: cInt32); cdecl;
var
  Field: TX3DField;
begin
  try
    Field := FindField(szNodeName, szFieldName);
    if Field is TSFInt32 then
      TSFInt32(Field).Send(LongInt(nValue));
  except
    on E: TObject do WritelnWarning('Vellomar', ExceptMessage(E));
  end;
end;

procedure CGE_SetNodeFieldValue_SFVec3f(szNodeName, szFieldName: PChar;
  fX, fY, fZ: cFloat); cdecl;
var
  Field: TX3DField;
begin
  try
    Field := FindField(szNodeName, szFieldName);
    if Field is TSFVec3f then
      TSFVec3f(Field).Send(Vector3(fX, fY, fZ));
  except
    on E: TObject do WritelnWarning('Vellomar', ExceptMessage(E));
  end;
end;

procedure CGE_SetNodeFieldValue_MFVec3f(szNodeName, szFieldName: PChar;
  pValues: pcfloat; nCount: cInt32); cdecl;
var
  Field: TX3DField;
  Values: array of TVector3;
  I: Integer;
begin
  try
    if (nCount < 0) or ((nCount > 0) and (pValues = nil)) then Exit;
    Field := FindField(szNodeName, szFieldName);
    if not (Field is TMFVec3f) then Exit;
    SetLength(Values, nCount);
    for I := 0 to nCount - 1 do
      Values[I] := Vector3(pValues[3 * I], pValues[3 * I + 1], pValues[3 * I + 2]);
    TMFVec3f(Field).Send(Values);
  except
    on E: TObject do WritelnWarning('Vellomar', ExceptMessage(E));
  end;
end;

end.
