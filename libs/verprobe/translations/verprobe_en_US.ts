<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>UpdateCheckApp</name>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to execute the program: %1!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to restart application &apos;%1&apos;!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insecure address refused: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateProgressDlg</name>
    <message>
        <source>Update Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update package downloaded. Installer need to exit the program to continue the update process!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update was completed successfully. Installer need to restart the application!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update was completed successfully!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateProgressThread</name>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete file &apos;%1&apos;, please manually delete it and try again!<byte value="xd"/>
Error: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The downloaded file &apos;%1&apos; does not match its checksum!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create temporary directory &apos;%1&apos;!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download completed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prepare update...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete file &apos;%1&apos;!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading install file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to download install file!<byte value="xd"/>
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update completed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to clean up directory &apos;%1&apos;, please manually clean up and try again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to clean up directory &apos;%1&apos;!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading update file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to download update patch file!<byte value="xd"/>
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unzipping update files...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unzip update file failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate update file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to install update file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove outdated file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete directory &apos;%1&apos;, please manually delete it and try again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete directory &apos;%1&apos;!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update configure file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file name in update package: &apos;%1&apos;!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create directory &apos;%1&apos;!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create file &apos;%1&apos;!<byte value="xd"/>
Error: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error occurred while updating package decompressing!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to remove file readonly attribute<byte value="xd"/>
&apos;%1&apos;!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to duplicate file &apos;%1&apos; to &apos;%2&apos;!<byte value="xd"/>
%3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdatePromptDlg</name>
    <message>
        <source>Update Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for update...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available updated versions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Log:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download And Install...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dont automatic check for updated patch packs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to read version information from server!<byte value="xd"/>
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program is already the latest version!<byte value="xd"/>
Version: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update program has found the following available versions. Please select a version you want to install and click the &apos;Download and Install...&apos; button.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The latest version:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
