# Sources left out of the unity batches: each keeps file-local helpers (a log module name, a test
# helper, a protocol constant) under a name that another source of the same target also uses, and
# a batch would see both. They compile on their own; a new clash is added here or renamed.
# Included at the end of the top-level list file, once every target exists.
set(SDK_UNITY_EXCLUDED
  app/editor/VideoView.cpp
  app/foundation/SysMountInfo.cpp
  app/foundation/appLog.cpp
  app/markpanel/MarkMgrDlgYvoEvents.cpp
  app/widgets/CImageButton.cpp
  app/widgets/CMessageBox.cpp
  libs/datafeed/src/fileReader.cpp
  libs/datafeed/src/serialData.cpp
  libs/datafeed/src/socketData.cpp
  libs/datafeed/src/timeShift.cpp
  libs/doc/src/docMgr.cpp
  libs/doc/src/docThumbnail.cpp
  libs/doc/src/document.cpp
  libs/doc/src/documentEdit.cpp
  libs/doc/tests/projectFileTest.cpp
  libs/executor/src/executor7.cpp
  libs/executor/src/protocol7.cpp
  libs/executor/tests/laserTest.cpp
  libs/executor/tests/portTest.cpp
  libs/fpgaflash/src/CMonitorUsb.cpp
  libs/fpgaflash/src/Fpgaflash.cpp
  libs/fpgaflash/tests/libraryTest.cpp
  libs/param/tests/controllerGoldenTest.cpp
  libs/param/tests/controllerPartialLoadTest.cpp
  libs/param/tests/partialLoadTest.cpp
  libs/param/tests/seriObjectTest.cpp
  libs/param/tests/storedDefaultTest.cpp
  libs/plugs/dxfload/src/dxfEncoding.cpp
  libs/plugs/dxfload/src/dxfGeometry.cpp
  libs/plugs/dxfload/src/dxfText.cpp
  libs/plugs/gerberload/src/gerberInterpreter.cpp
  libs/plugs/gerberload/src/gerberMacro.cpp
  libs/qovlink/clients/qovClientMultiProcess.cpp
  libs/qovlink/docs/dyLoad.cpp
  libs/qovlink/tests/qovClientMultiProcessTest.cpp
  libs/qovlink/tests/qovDocImportTest.cpp
  libs/qovlink/tests/qovMessageServiceTest.cpp
  libs/qovlink/tests/qovPluginhostTest.cpp
  libs/shape/src/imageSegmenter.cpp
  libs/shape/src/shapeConversion.cpp
  libs/shape/tests/shapeConversionTest.cpp
  libs/transfer/src/libusbBackend.cpp
  libs/transfer/src/transfer.cpp
  libs/transfer/src/udpDiscovery.cpp
  libs/transfer/src/udpTransfer.cpp
  libs/transfer/src/usbTransfer.cpp
  libs/transfer/tests/transferThreadsTest.cpp
  libs/vrexcal/src/calibAlgFits.cpp
  libs/vrexcal/src/vrexCal.cpp
  libs/vrexcal/tests/calibAlgTest.cpp
  libs/vrexcal/tests/pointCorrectionTest.cpp
  libs/vrexcal/tests/vrexCalTest.cpp
  platform/utils/src/tcpClient.cpp
  src/mark/marker/src/axBlockMarker.cpp
  src/mark/marker/src/axDivMarker.cpp
  src/mark/marker/src/axRotAngleMarker.cpp
  src/mark/marker/src/axRotMoveMarker.cpp
  src/mark/marker/src/axSupRulerMarker.cpp
  src/mark/marker/src/dataMarker.cpp
  src/mark/marker/src/dataMarkerMotion.cpp
  src/mark/marker/src/motionPlanner.cpp
  src/mark/marker/src/projectMarker.cpp
  src/mark/marker/src/rotaryAxis.cpp
  src/mark/src/devAdaptor.cpp
  src/mark/src/markAroundJob.cpp
  src/mark/src/markControl.cpp
  src/mark/src/markHeartbeat.cpp
  src/mark/src/markModuleMgr.cpp
  src/mark/tests/axDivMarkerTest.cpp
  src/mark/tests/axRotMoveMarkerTest.cpp
  src/mark/tests/dataMarkerTest.cpp
  src/mark/tests/markAroundJobTest.cpp
  src/mark/tests/markOnTheCardTest.cpp
  src/mark/tests/projectMarkerTest.cpp
  src/mark/tests/staticControlTest.cpp
)

# Source properties belong to the folder that defines the target; mark the file in every folder
# above it, whichever of them holds its target.
function(sdk_collect_build_folders dir out)
  set(folders ${dir})
  get_directory_property(children DIRECTORY ${dir} SUBDIRECTORIES)
  foreach(child IN LISTS children)
    sdk_collect_build_folders(${child} below)
    list(APPEND folders ${below})
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

if(CMAKE_UNITY_BUILD)
  sdk_collect_build_folders(${PROJECT_SOURCE_DIR} build_folders)
  foreach(source IN LISTS SDK_UNITY_EXCLUDED)
    set(path ${PROJECT_SOURCE_DIR}/${source})
    foreach(folder IN LISTS build_folders)
      string(FIND "${path}" "${folder}/" at)
      if(at EQUAL 0)
        set_source_files_properties(${path} DIRECTORY ${folder} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endif()
