// CLicensePage: see license_page.h.
#include "license_page.h"

#include "ansi_code_page.h"
#include "medium_files.h"
#include "page_rules.h"
#include "resource.h"
#include "setup_sheet.h"

// Lets MFC create the page from its class at run time.
IMPLEMENT_DYNCREATE(CLicensePage, CWizardPage)

CLicensePage::CLicensePage() : CWizardPage(IDD_LICENSE) {}

void CLicensePage::DoDataExchange(CDataExchange* dx) {
    CWizardPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_TITLE, m_staticTitle);
    DDX_Control(dx, IDC_LICENSE_TEXT, m_editLicense);
}

// Next and Cancel become Yes and No, so accepting the license moves on and refusing cancels; the
// text is reloaded on each activation.
BOOL CLicensePage::OnSetActive() {
    BOOL result = CWizardPage::OnSetActive();
    CSetupSheet* sheet = GetSetupSheet(this);
    sheet->EnableBack(TRUE);
    sheet->SetNextText("&Yes");
    sheet->SetCancelText("&No");
    LoadLicenseText();
    return result;
}

LRESULT CLicensePage::OnWizardBack() { return CWizardPage::OnWizardBack(); }

LRESULT CLicensePage::OnWizardNext() { return CWizardPage::OnWizardNext(); }

void CLicensePage::LoadLicenseText() {
    // Carried by Setup.exe, or beside it wherever the program was started from.
    CString path = WithTrailingBackslash(AfxGetModuleFolder(), product::IsAnsiLeadByte) + "license.txt";
    std::string bytes;
    if (setup::ReadMediumFile(path.c_str(), bytes)) {
        // A file longer than LICENSE_MAX_BYTES is shown only up to that many bytes.
        const int shown = bytes.size() < LICENSE_MAX_BYTES ? static_cast<int>(bytes.size()) : LICENSE_MAX_BYTES;
        m_editLicense.SetWindowText(LicenseTextFromBytes(bytes.data(), shown));
    } else {
        // A missing or unreadable file is reported, and the page then shows an empty text.
        AfxMessageBox("Could not find license file", MB_OK);
        m_editLicense.SetWindowText("");
    }
}
