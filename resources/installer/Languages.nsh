; The installer's own texts, one block a language; the languages and their
; order are the program's (LanguageItemIndex = the program's language index).

!insertmacro MUI_LANGUAGE "Danish"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "Greek"
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Italian"
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "Dutch"
!insertmacro MUI_LANGUAGE "Norwegian"
!insertmacro MUI_LANGUAGE "Polish"
!insertmacro MUI_LANGUAGE "Portuguese"
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "Finnish"
!insertmacro MUI_LANGUAGE "Swedish"
!insertmacro MUI_LANGUAGE "Turkish"
!insertmacro MUI_LANGUAGE "Thai"
!insertmacro MUI_LANGUAGE "TradChinese"

LangString SecProgram ${LANG_DANISH} "Programfiler (påkrævet)"
LangString SecDesktop ${LANG_DANISH} "Genvej på skrivebordet"
LangString MsgRunning ${LANG_DANISH} "Korvane kører. Luk programmet, og tryk derefter på Prøv igen."
LangString MsgRemoveData ${LANG_DANISH} "Skal dine indstillinger, reparationshistorik og hentede filer også fjernes?"
LangString UninstallLink ${LANG_DANISH} "Afinstaller Korvane"

LangString SecProgram ${LANG_GERMAN} "Programmdateien (erforderlich)"
LangString SecDesktop ${LANG_GERMAN} "Verknüpfung auf dem Desktop"
LangString MsgRunning ${LANG_GERMAN} "Korvane wird ausgeführt. Bitte schließen Sie das Programm und klicken Sie dann auf Wiederholen."
LangString MsgRemoveData ${LANG_GERMAN} "Auch Ihre Einstellungen, den Reparaturverlauf und heruntergeladene Dateien entfernen?"
LangString UninstallLink ${LANG_GERMAN} "Korvane deinstallieren"

LangString SecProgram ${LANG_GREEK} "Αρχεία προγράμματος (απαιτούνται)"
LangString SecDesktop ${LANG_GREEK} "Συντόμευση στην επιφάνεια εργασίας"
LangString MsgRunning ${LANG_GREEK} "Το Korvane εκτελείται. Κλείστε το και πατήστε Επανάληψη."
LangString MsgRemoveData ${LANG_GREEK} "Να αφαιρεθούν επίσης οι ρυθμίσεις, το ιστορικό επιδιορθώσεων και τα ληφθέντα αρχεία;"
LangString UninstallLink ${LANG_GREEK} "Απεγκατάσταση του Korvane"

LangString SecProgram ${LANG_ENGLISH} "Program files (required)"
LangString SecDesktop ${LANG_ENGLISH} "Desktop shortcut"
LangString MsgRunning ${LANG_ENGLISH} "Korvane is running. Please close it, then press Retry."
LangString MsgRemoveData ${LANG_ENGLISH} "Also remove your settings, fix history and downloaded files?"
LangString UninstallLink ${LANG_ENGLISH} "Uninstall Korvane"

LangString SecProgram ${LANG_SPANISH} "Archivos del programa (obligatorio)"
LangString SecDesktop ${LANG_SPANISH} "Acceso directo en el escritorio"
LangString MsgRunning ${LANG_SPANISH} "Korvane se está ejecutando. Ciérrelo y pulse Reintentar."
LangString MsgRemoveData ${LANG_SPANISH} "¿Eliminar también la configuración, el historial de reparaciones y los archivos descargados?"
LangString UninstallLink ${LANG_SPANISH} "Desinstalar Korvane"

LangString SecProgram ${LANG_FRENCH} "Fichiers du programme (requis)"
LangString SecDesktop ${LANG_FRENCH} "Raccourci sur le Bureau"
LangString MsgRunning ${LANG_FRENCH} "Korvane est en cours d'exécution. Fermez-le, puis cliquez sur Réessayer."
LangString MsgRemoveData ${LANG_FRENCH} "Supprimer aussi vos paramètres, l'historique des réparations et les fichiers téléchargés ?"
LangString UninstallLink ${LANG_FRENCH} "Désinstaller Korvane"

LangString SecProgram ${LANG_ITALIAN} "File del programma (obbligatori)"
LangString SecDesktop ${LANG_ITALIAN} "Collegamento sul desktop"
LangString MsgRunning ${LANG_ITALIAN} "Korvane è in esecuzione. Chiudilo, quindi premi Riprova."
LangString MsgRemoveData ${LANG_ITALIAN} "Rimuovere anche le impostazioni, la cronologia delle riparazioni e i file scaricati?"
LangString UninstallLink ${LANG_ITALIAN} "Disinstalla Korvane"

LangString SecProgram ${LANG_JAPANESE} "プログラム ファイル (必須)"
LangString SecDesktop ${LANG_JAPANESE} "デスクトップのショートカット"
LangString MsgRunning ${LANG_JAPANESE} "Korvane が実行中です。Korvane を終了してから [再試行] を押してください。"
LangString MsgRemoveData ${LANG_JAPANESE} "設定、修復履歴、ダウンロードしたファイルも削除しますか?"
LangString UninstallLink ${LANG_JAPANESE} "Korvane のアンインストール"

LangString SecProgram ${LANG_DUTCH} "Programmabestanden (vereist)"
LangString SecDesktop ${LANG_DUTCH} "Snelkoppeling op het bureaublad"
LangString MsgRunning ${LANG_DUTCH} "Korvane is actief. Sluit het programma en klik daarna op Opnieuw."
LangString MsgRemoveData ${LANG_DUTCH} "Ook uw instellingen, reparatiegeschiedenis en gedownloade bestanden verwijderen?"
LangString UninstallLink ${LANG_DUTCH} "Korvane verwijderen"

LangString SecProgram ${LANG_NORWEGIAN} "Programfiler (påkrevd)"
LangString SecDesktop ${LANG_NORWEGIAN} "Snarvei på skrivebordet"
LangString MsgRunning ${LANG_NORWEGIAN} "Korvane kjører. Lukk programmet, og trykk deretter Prøv igjen."
LangString MsgRemoveData ${LANG_NORWEGIAN} "Vil du også fjerne innstillingene, reparasjonsloggen og nedlastede filer?"
LangString UninstallLink ${LANG_NORWEGIAN} "Avinstaller Korvane"

LangString SecProgram ${LANG_POLISH} "Pliki programu (wymagane)"
LangString SecDesktop ${LANG_POLISH} "Skrót na pulpicie"
LangString MsgRunning ${LANG_POLISH} "Korvane jest uruchomiony. Zamknij program, a następnie kliknij Ponów."
LangString MsgRemoveData ${LANG_POLISH} "Usunąć również ustawienia, historię napraw i pobrane pliki?"
LangString UninstallLink ${LANG_POLISH} "Odinstaluj Korvane"

LangString SecProgram ${LANG_PORTUGUESE} "Ficheiros do programa (obrigatório)"
LangString SecDesktop ${LANG_PORTUGUESE} "Atalho no ambiente de trabalho"
LangString MsgRunning ${LANG_PORTUGUESE} "O Korvane está em execução. Feche-o e prima Repetir."
LangString MsgRemoveData ${LANG_PORTUGUESE} "Remover também as definições, o histórico de reparações e os ficheiros transferidos?"
LangString UninstallLink ${LANG_PORTUGUESE} "Desinstalar o Korvane"

LangString SecProgram ${LANG_RUSSIAN} "Файлы программы (обязательно)"
LangString SecDesktop ${LANG_RUSSIAN} "Ярлык на рабочем столе"
LangString MsgRunning ${LANG_RUSSIAN} "Korvane запущен. Закройте программу и нажмите «Повтор»."
LangString MsgRemoveData ${LANG_RUSSIAN} "Удалить также настройки, журнал исправлений и загруженные файлы?"
LangString UninstallLink ${LANG_RUSSIAN} "Удалить Korvane"

LangString SecProgram ${LANG_FINNISH} "Ohjelmatiedostot (pakollinen)"
LangString SecDesktop ${LANG_FINNISH} "Työpöydän pikakuvake"
LangString MsgRunning ${LANG_FINNISH} "Korvane on käynnissä. Sulje ohjelma ja valitse sitten Yritä uudelleen."
LangString MsgRemoveData ${LANG_FINNISH} "Poistetaanko myös asetukset, korjaushistoria ja ladatut tiedostot?"
LangString UninstallLink ${LANG_FINNISH} "Poista Korvane"

LangString SecProgram ${LANG_SWEDISH} "Programfiler (krävs)"
LangString SecDesktop ${LANG_SWEDISH} "Genväg på skrivbordet"
LangString MsgRunning ${LANG_SWEDISH} "Korvane körs. Stäng programmet och klicka sedan på Försök igen."
LangString MsgRemoveData ${LANG_SWEDISH} "Vill du även ta bort inställningar, reparationshistorik och hämtade filer?"
LangString UninstallLink ${LANG_SWEDISH} "Avinstallera Korvane"

LangString SecProgram ${LANG_TURKISH} "Program dosyaları (gerekli)"
LangString SecDesktop ${LANG_TURKISH} "Masaüstü kısayolu"
LangString MsgRunning ${LANG_TURKISH} "Korvane çalışıyor. Lütfen kapatın ve ardından Yeniden Dene'ye basın."
LangString MsgRemoveData ${LANG_TURKISH} "Ayarlarınız, onarım geçmişiniz ve indirilen dosyalar da kaldırılsın mı?"
LangString UninstallLink ${LANG_TURKISH} "Korvane'yi kaldır"

LangString SecProgram ${LANG_THAI} "ไฟล์โปรแกรม (จำเป็น)"
LangString SecDesktop ${LANG_THAI} "ทางลัดบนเดสก์ท็อป"
LangString MsgRunning ${LANG_THAI} "Korvane กำลังทำงานอยู่ โปรดปิดโปรแกรม แล้วกด ลองใหม่"
LangString MsgRemoveData ${LANG_THAI} "ต้องการลบการตั้งค่า ประวัติการซ่อมแซม และไฟล์ที่ดาวน์โหลดด้วยหรือไม่"
LangString UninstallLink ${LANG_THAI} "ถอนการติดตั้ง Korvane"

LangString SecProgram ${LANG_TRADCHINESE} "程式檔案 (必要)"
LangString SecDesktop ${LANG_TRADCHINESE} "桌面捷徑"
LangString MsgRunning ${LANG_TRADCHINESE} "Korvane 正在執行。請關閉程式，然後按「重試」。"
LangString MsgRemoveData ${LANG_TRADCHINESE} "是否同時移除您的設定、修復記錄和下載的檔案？"
LangString UninstallLink ${LANG_TRADCHINESE} "解除安裝 Korvane"

; $0: a language code of the program ("ger") in; its language id out, or empty.
Function LanguageIdOfCode
  ${If} $0 == "den"
    StrCpy $0 1030
    Return
  ${EndIf}
  ${If} $0 == "ger"
    StrCpy $0 1031
    Return
  ${EndIf}
  ${If} $0 == "gre"
    StrCpy $0 1032
    Return
  ${EndIf}
  ${If} $0 == "eng"
    StrCpy $0 1033
    Return
  ${EndIf}
  ${If} $0 == "esp"
    StrCpy $0 1034
    Return
  ${EndIf}
  ${If} $0 == "fre"
    StrCpy $0 1036
    Return
  ${EndIf}
  ${If} $0 == "ita"
    StrCpy $0 1040
    Return
  ${EndIf}
  ${If} $0 == "jpn"
    StrCpy $0 1041
    Return
  ${EndIf}
  ${If} $0 == "ned"
    StrCpy $0 1043
    Return
  ${EndIf}
  ${If} $0 == "nor"
    StrCpy $0 1044
    Return
  ${EndIf}
  ${If} $0 == "pol"
    StrCpy $0 1045
    Return
  ${EndIf}
  ${If} $0 == "por"
    StrCpy $0 2070
    Return
  ${EndIf}
  ${If} $0 == "rus"
    StrCpy $0 1049
    Return
  ${EndIf}
  ${If} $0 == "fin"
    StrCpy $0 1035
    Return
  ${EndIf}
  ${If} $0 == "swe"
    StrCpy $0 1053
    Return
  ${EndIf}
  ${If} $0 == "tur"
    StrCpy $0 1055
    Return
  ${EndIf}
  ${If} $0 == "tha"
    StrCpy $0 1054
    Return
  ${EndIf}
  ${If} $0 == "tpe"
    StrCpy $0 1028
    Return
  ${EndIf}
  StrCpy $0 ""
FunctionEnd

; $0: the program's language index of the installer language $LANGUAGE (English if none).
Function LanguageIndexOfInstaller
  ${Switch} $LANGUAGE
    ${Case} 1030
      StrCpy $0 0
      ${Break}
    ${Case} 1031
      StrCpy $0 1
      ${Break}
    ${Case} 1032
      StrCpy $0 2
      ${Break}
    ${Case} 1033
      StrCpy $0 3
      ${Break}
    ${Case} 1034
      StrCpy $0 4
      ${Break}
    ${Case} 1036
      StrCpy $0 5
      ${Break}
    ${Case} 1040
      StrCpy $0 6
      ${Break}
    ${Case} 1041
      StrCpy $0 7
      ${Break}
    ${Case} 1043
      StrCpy $0 8
      ${Break}
    ${Case} 1044
      StrCpy $0 9
      ${Break}
    ${Case} 1045
      StrCpy $0 10
      ${Break}
    ${Case} 2070
      StrCpy $0 11
      ${Break}
    ${Case} 1049
      StrCpy $0 12
      ${Break}
    ${Case} 1035
      StrCpy $0 13
      ${Break}
    ${Case} 1053
      StrCpy $0 14
      ${Break}
    ${Case} 1055
      StrCpy $0 15
      ${Break}
    ${Case} 1054
      StrCpy $0 16
      ${Break}
    ${Case} 1028
      StrCpy $0 17
      ${Break}
    ${Default}
      StrCpy $0 3
  ${EndSwitch}
FunctionEnd
